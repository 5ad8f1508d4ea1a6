#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "workspace/settings_file.h"

namespace {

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

TEST_F(CliTest, ImportOfAFileThatIsNoPictureKeepsTheCaptureAndTheSlot) {
    const std::string page = site.Write("index.htm", "<img src=\"a.jpg\">");
    ASSERT_EQ(Run({"import", page, "1", Photo("photo.jpg", 64, 48, 0x2040c0)}).status, 0);
    const std::string stamp =
        SettingsFile(home.File("vextrona.ini")).ReadText("PREVIOUS", "START_TIME", "", 260);
    const std::string capture = home.Read("capture/" + stamp + "_0001.JPG");
    const std::string slot = site.Read("a.jpg");
    const CliResult result = Run({"import", page, "1", photos.Write("notes.jpg", "text")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("撮影画像の読み込みに失敗しました"), std::string::npos) << result.err;
    EXPECT_EQ(home.Read("capture/" + stamp + "_0001.JPG"), capture);
    EXPECT_EQ(site.Read("a.jpg"), slot);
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
