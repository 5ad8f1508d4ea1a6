/*
 * Tests the general behaviour of the command line tool and its page, import and new commands, each
 * run being a separate process with its own arguments. What lasts between runs lies in files: the
 * site's pages and pictures, the capture files, and the settings file with the session stamp,
 * language and last template. Tests therefore take a copy of files or folders, run the tool, and
 * compare. Answers to questions and the choice of language come from options placed before the
 * command. Status 0 is success, 1 a command that failed and 2 arguments that were refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/settings_file.h"
#include "cli_fixture.h"
#include "platform/scoped_environment.h"

namespace {

// The img between the two marks is repeated for each picture asked for; its x.jpg gives way to a
// numbered name made from the new page's name.
constexpr const char* kPictureBlockTemplate =
    "<html><body>\n<VEXTRONA_PICTURE>\n<img src=\"x.jpg\">\n</VEXTRONA_PICTURE>\n</body></html>\n";

// Every file and folder below `folder`, with its content.
std::map<std::string, std::string> TreeOf(const std::string& folder) {
    // The map is sorted by path, so two snapshots compare equal whatever order the directory
    // iterator delivers.
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // A folder has no content to read and gets a fixed word instead, so that an added or
        // removed empty folder also changes the snapshot.
        tree[entry.path().string()] =
            entry.is_directory()
                ? "folder"
                : std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return tree;
}

TEST_F(CliTest, PageListsItsSlotsAsTextOrJsonAndCopiesTheWorkingPage) {
    // Writing a file below pics creates the folder that the picture saved further down needs.
    site.Write("pics/keep.txt", "");
    const std::string page =
        site.Write("index.htm", "<img src=\"a.jpg\"><p>text</p><img src=\"pics/b.jpg\">");
    ASSERT_TRUE(WritePictureFile(
        site.File("pics/b.jpg"),
        [] {
            PictureSurface picture;
            picture.Create(40, 30, 0x808080);
            return picture;
        }(),
        90));
    site.Write("broken.jpg", "not a picture");
    const std::string brokenPage = site.Write("broken.htm", "<img src=\"broken.jpg\">");

    CliResult result = Run({"page", page, "--working", temp.File("copy.htm")});
    EXPECT_EQ(result.status, 0) << result.err;
    // a.jpg is named by the page but has no file, so it is listed as missing and still keeps its
    // number.
    EXPECT_EQ(result.out, "1\t" + site.File("a.jpg") + "\tmissing\n2\t" + site.File("pics/b.jpg") +
                              "\t40x30\n");
    EXPECT_NE(temp.Read("copy.htm").find("VEXTRONA_0002"), std::string::npos);

    result = Run({"page", brokenPage, "--json"});
    EXPECT_EQ(result.status, 0) << result.err;
    // broken.jpg exists but cannot be read as a picture, and the listing reports it as missing
    // just like an absent file.
    EXPECT_EQ(result.out, "{\"page\":\"" + brokenPage + "\",\"slots\":[{\"number\":1,\"path\":\"" +
                              site.File("broken.jpg") + "\",\"missing\":true}]}\n");
}

TEST_F(CliTest, PageListingWritesNothingIntoTheSiteEvenWhenQuestionsAreAnsweredYes) {
    // The page names a picture beside it, one in a folder that does not exist, one above the
    // page's folder and one with a leftover temporary file. Each could tempt a listing to create
    // or remove something.
    const std::string page = site.Write(
        "www/index.htm",
        "<img src=\"a.jpg\"><img src=\"new/b.jpg\"><img src=\"../c.jpg\"><img src=\"d.jpg\">");
    site.Write("www/d.jpg.vextrona-k1LLed", "a temporary a killed run left");
    const std::map<std::string, std::string> before = TreeOf(site.Path());
    // The first element spells out its type because the compiler cannot deduce one from nested
    // braces alone; the others convert to it.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"page", page},
                                                      {"--yes", "page", page},
                                                      {"--yes", "page", page, "--json"}}) {
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        // Empty error output shows that no question was asked at all, not merely that it was
        // answered.
        EXPECT_EQ(result.err, "") << testing::PrintToString(arguments);
        EXPECT_EQ(TreeOf(site.Path()), before) << testing::PrintToString(arguments);
    }
    // "../c.jpg" is listed with its path resolved, directly below the site folder.
    EXPECT_EQ(Run({"page", page}).out, "1\t" + site.File("www/a.jpg") + "\tmissing\n2\t" +
                                           site.File("www/new/b.jpg") + "\tmissing\n3\t" +
                                           site.File("c.jpg") + "\tmissing\n4\t" +
                                           site.File("www/d.jpg") + "\tmissing\n");
}

TEST_F(CliTest, EachRunKeepsItsWorkingPageInAFolderOfItsOwnAndRemovesIt) {
    // Without this variable the run's folder is expected below TMPDIR, which the fixture points at
    // temp, where the test can look for it.
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    const std::string page = site.Write("index.htm", "<html><head></head><img src=\"a.jpg\">");
    const CliResult result = Run({"page", page, "--working", temp.File("copy.htm")});
    ASSERT_EQ(result.status, 0) << result.err;
    // The copy names the state file of the run's own folder, which is gone with the run.
    const std::string copy = temp.Read("copy.htm");
    const size_t folderAt = copy.find("file://" + temp.Path() + "/vextrona-");
    ASSERT_NE(folderAt, std::string::npos) << copy;
    const std::string folder = copy.substr(folderAt + 7, temp.Path().size() + 16);
    EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    // The folder also holds out.txt, err.txt and copy.htm, so only names with the run's prefix are
    // looked for.
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("vextrona-")) << entry.path();
    }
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
    // The capture file keeps the photograph's full 600x400, while the slot got the 300x200 asked
    // for. Its number is that of the slot, so slot 2 gives _0002.
    EXPECT_EQ(Size(home.File("capture/" + stamp + "_0002.JPG")), "600x400");

    // The same page continues the session: the next slot's capture file has the same stamp.
    result = Run({"import", page, "1", photo});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(home.File("capture/" + stamp + "_0001.JPG")), "600x400");
    EXPECT_EQ(settings.ReadText("PREVIOUS", "START_TIME", "", 260), stamp);
}

TEST_F(CliTest, ImportOfAFileThatIsNoPictureKeepsTheCaptureAndTheSlot) {
    const std::string page = site.Write("index.htm", "<img src=\"a.jpg\">");
    // A good import comes first, so that there is a capture file and a slot picture which the
    // failing one could damage.
    ASSERT_EQ(Run({"import", page, "1", Photo("photo.jpg", 64, 48, 0x2040c0)}).status, 0);
    const std::string stamp =
        SettingsFile(home.File("vextrona.ini")).ReadText("PREVIOUS", "START_TIME", "", 260);
    const std::string capture = home.Read("capture/" + stamp + "_0001.JPG");
    const std::string slot = site.Read("a.jpg");
    // The name ends in .jpg but the content is text, so the refusal has to come from reading the
    // file.
    const CliResult result = Run({"import", page, "1", photos.Write("notes.jpg", "text")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("撮影画像の読み込みに失敗しました"), std::string::npos) << result.err;
    // The second import is for the same page and slot and would use the same capture name. The old
    // bytes must still be there after it fails.
    EXPECT_EQ(home.Read("capture/" + stamp + "_0001.JPG"), capture);
    EXPECT_EQ(site.Read("a.jpg"), slot);
}

TEST_F(CliTest, BadArgumentsAreUsageErrorsAndChangeNoPicture) {
    const std::string page = site.Write("index.htm", "<img src=\"a.jpg\">");
    const std::string photo = Photo("photo.jpg", 64, 48, 0xffffff);
    std::filesystem::copy_file(Photo("slot.jpg", 40, 30, 0x808080), site.File("a.jpg"));
    // Listing the page first proves that it can be read, so the cases below fail for their
    // arguments alone.
    ASSERT_EQ(Run({"page", page}).status, 0);
    const std::string before = site.Read("a.jpg");
    // The page has one slot, so both 2 and 0 are out of range. --frame is no option of import, -y
    // is no short form of --yes, and the empty list runs the tool without a command.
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
    const std::string photo = Photo("photo.jpg", 64, 48, 0x2040c0);
    result = Run({"import", page, "1", photo});
    // The question appears on standard error even though nobody can answer it; it counts as
    // answered no, so the import fails and the folder is not made.
    EXPECT_NE(result.err.find("vextrona: 161: フォルダー[new]が存在しません。作成しますか？\n"),
              std::string::npos);
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(std::filesystem::exists(site.File("new")));
    result = Run({"--yes", "import", page, "1", photo});
    EXPECT_EQ(result.status, 0) << result.err;
    // The import gave no size and the slot had no picture, so the slot became 480x360 although the
    // photograph is 64x48.
    EXPECT_EQ(Run({"page", page}).out, "1\t" + site.File("new/a.jpg") + "\t480x360\n");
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
    // The cases fix the order of precedence: --lang wins over LANGUAGE in the settings, and
    // Japanese is used when neither names a known language.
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
        // The file is written again for each case, so that a LANGUAGE from the case before does
        // not carry over.
        home.Write("vextrona.ini", std::string("[CAPTURE]\nCAPTURE_TYPE=0\n") + c.settings);
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"page", missing});
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 1) << c.settings << testing::PrintToString(c.options);
        EXPECT_EQ(result.err, c.expected) << c.settings << testing::PrintToString(c.options);
    }

    // The arguments of a message take their places in the English text too.
    const std::string page = site.Write("index.htm", "<img src=\"new/a.jpg\">");
    // The settings still hold the unknown language of the last case, which means Japanese, so the
    // English text here is due to --lang.
    const CliResult question =
        Run({"--lang", "en", "import", page, "1", Photo("photo.jpg", 64, 48, 0x2040c0)});
    EXPECT_NE(
        question.err.find("vextrona: 161: The folder [new] does not exist. Do you want to create "
                          "it?\n"),
        std::string::npos);

    // One value that is not offered and one that is left out. Both end with status 2 and a single
    // line in place of the usage text.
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
    // As the folder out has to exist for the page, a file is written into it first.
    site.Write("out/keep.txt", "");
    CliResult result = Run({"new", templatePage, page, "3", "--size", "200x100"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The pictures take the page's name without its ending and a number in four digits: spring.htm
    // gives spring_0001.jpg to spring_0003.jpg.
    for (const char* name : {"spring_0001.jpg", "spring_0002.jpg", "spring_0003.jpg"}) {
        EXPECT_EQ(Size(site.File(std::string("out/") + name)), "200x100") << name;
    }
    result = Run({"page", page});
    // The listing has one line for each slot, so counting line ends counts the slots.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 3);
    // The template's path is remembered in the settings after a successful run.
    EXPECT_EQ(SettingsFile(home.File("vextrona.ini")).ReadText("WEB", "TEMPLATE_FILE", "", 260),
              templatePage);

    // A count must be a number from 1 to 9999. These are refused as arguments with status 2 before
    // the page is written, while the missing template below is a failure of the command, status 1.
    for (const char* count : {"0", "x", "10000"}) {
        EXPECT_EQ(Run({"new", templatePage, site.File("out/other.htm"), count}).status, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(site.File("out/other.htm")));
    EXPECT_EQ(Run({"new", site.File("missing.htm"), site.File("out/other.htm"), "2"}).status, 1);
}

TEST_F(CliTest, NewTakesUpTo9999Pictures) {
    const std::string templatePage = site.Write("tpl.htm", kPictureBlockTemplate);
    std::filesystem::create_directory(site.File("big"));
    // 2x2 pixels keep the 9999 placeholder files small. 9999 is also the last number that fits the
    // four digits of the names.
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
    // The link's target does not exist. A check that follows links would find nothing here, yet
    // the command has to treat the name as taken.
    std::filesystem::create_symlink(site.File("nowhere.htm"), site.File("out/link.htm"));
    std::filesystem::create_directory(site.File("out/folder.htm"));
    const Case cases[] = {
        {"a page", site.File("out/page.htm"), true},
        {"any file", site.File("out/notes.txt"), true},
        {"a link that leads nowhere", site.File("out/link.htm"), false},
        {"a folder", site.File("out/folder.htm"), false},
    };
    // Each entry is its path with the content of a regular file; the dangling link and the folders
    // add only their path. Read takes a path relative to the site, hence the cut after the site
    // path and its slash.
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(site.Path())) {
            names.push_back(entry.path().string() + " " +
                            (entry.is_regular_file()
                                 ? site.Read(entry.path().string().substr(site.Path().size() + 1))
                                 : ""));
        }
        // The directory iterator promises no order, so the list is sorted before two of them are
        // compared.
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
    // Writing through the link would have created its target.
    EXPECT_FALSE(std::filesystem::exists(site.File("nowhere.htm")));

    for (const Case& c : cases) {
        if (!c.replaceable) continue;
        const CliResult result = Run({"--yes", "new", templatePage, c.target, "2"});
        EXPECT_EQ(result.status, 0) << c.name << result.err;
        // Neither old file contains "<img", so finding it shows that the content was replaced.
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
    // --help after a command gives that command's own help with status 0, although import without
    // its arguments is otherwise a usage error.
    result = Run({"import", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("File > Open"), std::string::npos);
}

}  // namespace
