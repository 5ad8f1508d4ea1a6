#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "workspace/settings_file.h"

namespace {

constexpr const char* kPictureBlockTemplate =
    "<html><body>\n<VEXTRONA_PICTURE>\n<img src=\"x.jpg\">\n</VEXTRONA_PICTURE>\n</body></html>\n";

TEST_F(CliTest, PageListsItsSlotsAsTextOrJsonAndCopiesTheWorkingPage) {
    site.Write("pics/keep.txt", "");
    const std::string page =
        site.Write("index.htm", "<img src=\"a.jpg\"><p>text</p><img src=\"pics/b.jpg\">");
    site.Write("broken.jpg", "not a picture");
    const std::string brokenPage = site.Write("broken.htm", "<img src=\"broken.jpg\">");

    CliResult result = Run({"page", page, "--working", temp.File("copy.htm")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1\t" + site.File("a.jpg") + "\t480x360\n2\t" + site.File("pics/b.jpg") +
                              "\t480x360\n");
    EXPECT_NE(temp.Read("copy.htm").find("VEXTRONA_0002"), std::string::npos);

    result = Run({"page", brokenPage, "--json"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "{\"page\":\"" + brokenPage + "\",\"slots\":[{\"number\":1,\"path\":\"" +
                              site.File("broken.jpg") + "\",\"missing\":true}]}\n");
}

TEST_F(CliTest, ImportFitsThePhotographAndKeepsTheSessionAcrossCalls) {
    const std::string page = site.Write("index.htm", "<img src=\"a.jpg\"><img src=\"b.jpg\">");
    const std::string photo = Photo("photo.jpg", 600, 400, 0x2040c0);
    CliResult result = Run({"import", page, "2", photo, "--size", "300x200"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Size(site.File("b.jpg")), "300x200");
    const SettingsFile settings(home.File("vextrona.ini"));
    const std::string stamp = settings.ReadText("PREVIOUS", "START_TIME", "", 260);
    EXPECT_EQ(Size(home.File("capture/" + stamp + "_0002.JPG")), "600x400");

    // The same page continues the session: the next slot's capture file has the same stamp.
    result = Run({"import", page, "1", photo});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(home.File("capture/" + stamp + "_0001.JPG")), "600x400");
    EXPECT_EQ(settings.ReadText("PREVIOUS", "START_TIME", "", 260), stamp);
}

TEST_F(CliTest, BadArgumentsAreUsageErrorsAndChangeNoPicture) {
    const std::string page = site.Write("index.htm", "<img src=\"a.jpg\">");
    const std::string photo = Photo("photo.jpg", 64, 48, 0xffffff);
    ASSERT_EQ(Run({"page", page}).status, 0);
    const std::string before = site.Read("a.jpg");
    const std::vector<std::vector<std::string>> cases = {
        {"import", page, "2", photo},
        {"import", page, "0", photo},
        {"import", page, "one", photo},
        {"import", page, "1", photo, "--size", "0x10"},
        {"import", page, "1", photo, "--size", "10"},
        {"import", page, "1"},
        {"import", page, "1", photo, "--frame"},
        {"page", page, "--colour", "red"},
        {"--colour", "page", page},
        {"--yes", "--colour", "page", page},
        {"-y", "page", page},
        {"unknown"},
        {},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("usage: vextrona-cli"), std::string::npos);
    }
    EXPECT_EQ(site.Read("a.jpg"), before);
}

TEST_F(CliTest, MessagesGoToStandardErrorAndQuestionsAreAnsweredNoUnlessYes) {
    CliResult result = Run({"page", site.File("missing.htm")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vextrona: 130: Webファイルの読み込みに失敗しました\n");

    // A picture in a folder that does not exist: the question to make the folder.
    const std::string page = site.Write("index.htm", "<img src=\"new/a.jpg\">");
    result = Run({"page", page});
    EXPECT_NE(result.err.find("vextrona: 161: フォルダー[new]が存在しません。作成しますか？\n"),
              std::string::npos);
    EXPECT_NE(result.out.find("missing"), std::string::npos);
    result = Run({"--yes", "page", page});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "1\t" + site.File("new/a.jpg") + "\t480x360\n");
}

TEST_F(CliTest, MessagesAreInTheLanguageOfTheSettingsUnlessLangChoosesOne) {
    const std::string missing = site.File("missing.htm");
    const std::string japanese = "vextrona: 130: Webファイルの読み込みに失敗しました\n";
    const std::string english = "vextrona: 130: Could not read the web file\n";
    struct Case {
        const char* settings;
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {"", {}, japanese},
        {"", {"--lang", "en"}, english},
        {"[INTERFACE]\nLANGUAGE=en\n", {}, english},
        {"[INTERFACE]\nLANGUAGE=en\n", {"--lang", "ja"}, japanese},
        {"[INTERFACE]\nLANGUAGE=ja\n", {"--yes", "--lang", "en"}, english},
        // A hand-edited value that names no language of ours.
        {"[INTERFACE]\nLANGUAGE=klingon\n", {}, japanese},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini", std::string("[CAPTURE]\nCAPTURE_TYPE=0\n") + c.settings);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"page", missing});
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 1) << c.settings << testing::PrintToString(c.options);
        EXPECT_EQ(result.err, c.expected) << c.settings << testing::PrintToString(c.options);
    }

    // The arguments of a message take their places in the English text too.
    const std::string page = site.Write("index.htm", "<img src=\"new/a.jpg\">");
    const CliResult question = Run({"--lang", "en", "page", page});
    EXPECT_NE(
        question.err.find("vextrona: 161: The folder [new] does not exist. Do you want to create "
                          "it?\n"),
        std::string::npos);

    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--lang", "fr", "page", missing},
          std::vector<std::string>{"--lang"}}) {
        const CliResult result = Run(wrong);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(wrong);
        EXPECT_EQ(result.err, "vextrona-cli: --lang takes ja or en\n");
    }
}

TEST_F(CliTest, NewWritesThePageFromATemplateWithItsPlaceholders) {
    const std::string templatePage =
        site.Write("tpl.htm",
                   "<html><body>\n<VEXTRONA_PICTURE>\n<img src=\"x.jpg\">\n</VEXTRONA_PICTURE>\n"
                   "</body></html>\n");
    const std::string page = site.File("out/spring.htm");
    site.Write("out/keep.txt", "");
    CliResult result = Run({"new", templatePage, page, "3", "--size", "200x100"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* name : {"spring_0001.jpg", "spring_0002.jpg", "spring_0003.jpg"}) {
        EXPECT_EQ(Size(site.File(std::string("out/") + name)), "200x100") << name;
    }
    result = Run({"page", page});
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3);
    EXPECT_EQ(SettingsFile(home.File("vextrona.ini")).ReadText("WEB", "TEMPLATE_FILE", "", 260),
              templatePage);

    for (const char* count : {"0", "x", "10000"}) {
        EXPECT_EQ(Run({"new", templatePage, site.File("out/other.htm"), count}).status, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(site.File("out/other.htm")));
    EXPECT_EQ(Run({"new", site.File("missing.htm"), site.File("out/other.htm"), "2"}).status, 1);
}

TEST_F(CliTest, NewTakesUpTo9999Pictures) {
    const std::string templatePage = site.Write("tpl.htm", kPictureBlockTemplate);
    std::filesystem::create_directory(site.File("big"));
    const CliResult result =
        Run({"new", templatePage, site.File("big/big.htm"), "9999", "--size", "2x2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(site.File("big/big_9999.jpg")), "2x2");
    EXPECT_FALSE(std::filesystem::exists(site.File("big/big_10000.jpg")));
    EXPECT_EQ(Run({"new", templatePage, site.File("big/other.htm"), "10000"}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(site.File("big/other.htm")));
}

TEST_F(CliTest, NewReplacesAnExistingFileOnlyWithYes) {
    const std::string templatePage = site.Write("tpl.htm", kPictureBlockTemplate);
    struct Case {
        const char* name;
        std::string target;
        bool replaceable;
    };
    site.Write("out/page.htm", "<p>a page of mine</p>\n");
    site.Write("out/notes.txt", "my notes\n");
    std::filesystem::create_symlink(site.File("nowhere.htm"), site.File("out/link.htm"));
    std::filesystem::create_directory(site.File("out/folder.htm"));
    const Case cases[] = {
        {"a page", site.File("out/page.htm"), true},
        {"any file", site.File("out/notes.txt"), true},
        {"a link that leads nowhere", site.File("out/link.htm"), false},
        {"a folder", site.File("out/folder.htm"), false},
    };
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path())) {
            names.push_back(entry.path().string() + " " +
                            (entry.is_regular_file()
                                 ? site.Read(entry.path().string().substr(site.Path().size() + 1))
                                 : ""));
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        const CliResult result = Run({"new", templatePage, c.target, "2"});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_EQ(result.err, "vextrona-cli: " + c.target +
                                  " already exists; give --yes before the command to replace it\n")
            << c.name;
    }
    EXPECT_EQ(listing(), before);
    EXPECT_FALSE(std::filesystem::exists(site.File("nowhere.htm")));

    for (const Case& c : cases) {
        if (!c.replaceable) continue;
        const CliResult result = Run({"--yes", "new", templatePage, c.target, "2"});
        EXPECT_EQ(result.status, 0) << c.name << result.err;
        EXPECT_NE(site.Read(c.target.substr(site.Path().size() + 1)).find("<img"),
                  std::string::npos)
            << c.name;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    CliResult result = Run({"--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "vextrona-cli 1.10\n");
    result = Run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("import PAGE SLOT PHOTO [--size WxH]"), std::string::npos);
    result = Run({"import", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("File > Open"), std::string::npos);
}

}  // namespace
