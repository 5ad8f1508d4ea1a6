/*
 * Drives the browser preview through a workspace with a fake shell, prompter and view. Preparation
 * reads the mode and makes a private folder for the working page; showing the page then writes the
 * slot number into its refresh line and starts, restarts or signals the browser. Most tests skip
 * the page load and put a small working page and its digit offset in place themselves. The later
 * tests use real folders, users and processes to check who owns the private folder, where it is
 * made and when it is removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "page/file_url.h"
#include "page/private_folder.h"
#include "platform/scoped_environment.h"
#include "support/fake_prompter.h"
#include "support/fake_shell.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "workspace/workspace.h"

namespace {

const std::string kRefreshLine = "<meta http-equiv=\"refresh\" content=1;URL=#VEXTRONA_0000>\r\n";
const std::string kWorkingPage = "<html><head>\r\n<title>page</title>\r\n" + kRefreshLine +
                                 "</head>\r\n<body>\r\n"
                                 "<A NAME=\"VEXTRONA_0001\"><img src=\"file:///site/a.jpg\">\r\n"
                                 "<A NAME=\"VEXTRONA_0002\"><img src=\"file:///site/b.jpg\">\r\n"
                                 "</body></html>\r\n";
// Only the refresh line has "0000>", as the anchors end in a quote. This constant must stay below
// kWorkingPage, because constants of one source file are initialised in the order they are
// written.
const int kDigitsOffset = static_cast<int>(kWorkingPage.find("0000>"));

std::string WithNumber(const std::string& digits) {
    std::string page = kWorkingPage;
    // Replaces exactly four characters, so `digits` must have four for the rest of the page to
    // keep its place.
    page.replace(kDigitsOffset, 4, digits);
    return page;
}

class BrowserPreviewTest : public ::testing::Test {
  protected:
    // A workspace after start-up preparation whose working page holds a refresh line.
    Workspace& Prepared(const std::string& settings = "") {
        // The settings and the temporary folder must be set before PrepareBrowser, which reads the
        // mode and makes the private folder there.
        home.Write("vextrona.ini", settings);
        ws.folders.TempFolder = temp.Path();
        ws.View = &view;
        ws.PrepareBrowser();
        // Comes after PrepareBrowser, because Private() needs the folder made by it.
        std::ofstream(Private("Vextrona.htm"), std::ios::binary) << kWorkingPage;
        // No page is loaded here, so the place of the digits is given by hand.
        ws.openPage.RefreshNumberOffset = kDigitsOffset;
        return ws;
    }

    // A file of the workspace's private folder.
    std::string Private(const std::string& name) const {
        return ws.browser.WorkingFolder.Path() + "/" + name;
    }
    static std::string ReadAll(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a missing page shows up as a
        // failed comparison.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string WorkingPage() const { return ReadAll(Private("Vextrona.htm")); }
    // What the page's script reads beside it; empty when nothing was signalled.
    std::string LiveState() const {
        // Asks for a regular file, so a folder standing at this name, as one test puts there,
        // counts as nothing signalled.
        return std::filesystem::is_regular_file(Private("Vextrona-live.js"))
                   ? ReadAll(Private("Vextrona-live.js"))
                   : std::string();
    }

    ProgramHome home;
    TempFolder temp;
    FakePrompter prompter;
    FakeShell shell;
    FakeView view;
    // Declared last, so that it is destroyed first, while the fakes its ports point to and the
    // folders still exist.
    Workspace ws{Ports{.prompter = &prompter, .shell = &shell}};
};

TEST_F(BrowserPreviewTest, PreparationReadsTheModeAndMakesTheSlotTableAndWorkingPagePath) {
    struct Case {
        std::string settings;
        int mode;
    };
    for (const Case& c : {Case{"", 1}, Case{"[WEB]\nUPDATE_BROWSER=0\n", 0},
                          Case{"[WEB]\nUPDATE_BROWSER=-1\n", -1}}) {
        // The same workspace is prepared again in each round, so the mode must be read anew and
        // the slot table must stay at eight empty paths.
        Prepared(c.settings);
        EXPECT_EQ(ws.browser.UpdateBrowser, c.mode) << c.settings;
        EXPECT_EQ(ws.openPage.SlotCapacity, 8);
        EXPECT_EQ(ws.openPage.SlotPaths, std::vector<std::string>(8));
        EXPECT_EQ(ws.openPage.WorkingPagePath, Private("Vextrona.htm"));
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, InternetExplorerWarningOnlyInModeOne) {
    struct Case {
        std::string settings;
        bool explorer;
        std::vector<int> messages;
    };
    // Empty settings mean mode 1, so the first and the last case differ only in whether Internet
    // Explorer runs.
    for (const Case& c : {Case{"", true, {159}}, Case{"[WEB]\nUPDATE_BROWSER=0\n", true, {}},
                          Case{"[WEB]\nUPDATE_BROWSER=-1\n", true, {}}, Case{"", false, {}}}) {
        prompter.shown.clear();
        shell.internetExplorerRunning = c.explorer;
        Prepared(c.settings);
        EXPECT_EQ(prompter.Ids(), c.messages) << c.settings << c.explorer;
    }
}

TEST_F(BrowserPreviewTest, ModeOneWritesTheSlotNumberAndRestartsTheBrowser) {
    Prepared("[WEB]\nBROWSER=my-browser\n");
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), WithNumber("0001"));
    ASSERT_TRUE(view.topmost);
    // Reset so that the check at the end proves that the second show raised the window again.
    view.topmost = false;

    ws.openPage.CurrentSlot = 2;
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), WithNumber("0003"));
    // Here the browser does not follow, so a new slot is shown by closing the recorded browser
    // before starting the next.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close", "start"}));
    EXPECT_EQ(shell.configuredPrograms, (std::vector<std::string>{"my-browser", "my-browser"}));
    EXPECT_EQ(shell.starts.back().program, "/usr/bin/browser");
    EXPECT_EQ(shell.starts.back().document, Private("Vextrona.htm"));
    EXPECT_EQ(shell.starts.back().profileFolder, Private("Vextrona-browser"));
    EXPECT_TRUE(view.topmost);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, ModeZeroStartsTheBrowserAndKeepsTheRefreshLineAtZero) {
    Prepared("[WEB]\nUPDATE_BROWSER=0\n");
    // The third slot is current, yet the page must keep 0000: this mode does not send the browser
    // to a slot.
    ws.openPage.CurrentSlot = 2;
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), kWorkingPage);
    EXPECT_EQ(shell.events, std::vector<std::string>{"start"});
    EXPECT_TRUE(view.topmost);
}

TEST_F(BrowserPreviewTest, NumberNotWrittenWhereTheRefreshLineCannotTakeIt) {
    struct Case {
        const char* what;
        int offset;
        int slot;
    };
    // Slot 9999 would be written as 10000, one digit too many, and an offset two bytes before the
    // end leaves no room for four digits. In each case the page must keep its bytes, and the
    // browser still starts.
    for (const Case& c :
         {Case{"no refresh line", -1, 2}, Case{"five digits", kDigitsOffset, 9999},
          Case{"offset past the end", static_cast<int>(kWorkingPage.size()) - 2, 2}}) {
        Prepared();
        ws.openPage.RefreshNumberOffset = c.offset;
        ws.openPage.CurrentSlot = c.slot;
        ws.ShowPageInBrowser();
        EXPECT_EQ(WorkingPage(), kWorkingPage) << c.what;
    }
    EXPECT_EQ(shell.starts.size(), 3u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, LargestFourDigitSlotIsWritten) {
    Prepared();
    // The written number is the slot plus one, so 9998 is the last slot that fits into four
    // digits.
    ws.openPage.CurrentSlot = 9998;
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), WithNumber("9999"));
}

TEST_F(BrowserPreviewTest, MissingWorkingPageStillStartsTheBrowserSilently) {
    Prepared();
    // The folder "gone" does not exist, so the number can be neither read nor written there.
    ws.openPage.WorkingPagePath = Private("gone/Vextrona.htm");
    ws.ShowPageInBrowser();
    EXPECT_EQ(shell.starts.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, NoBrowserProgramTellsEveryTimeAndLeavesTheRecordedBrowser) {
    Prepared();
    ws.ShowPageInBrowser();
    view.topmost = false;
    // An empty program stands for no browser found. This is noticed before the earlier browser is
    // closed, so that one stays on record and no "close" appears.
    shell.program.clear();
    ws.ShowPageInBrowser();
    ws.ShowPageInBrowser();
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{139, 139}));
    EXPECT_EQ(prompter.shown[0].text, "インターネットブラウザの起動に失敗しました");
    EXPECT_EQ(shell.events, std::vector<std::string>{"start"});
    EXPECT_TRUE(shell.recorded);
    EXPECT_FALSE(view.topmost);
}

TEST_F(BrowserPreviewTest, StartFailureTellsAfterTheEarlierBrowserWasClosed) {
    Prepared();
    ws.ShowPageInBrowser();
    view.topmost = false;
    // Here a program is found but does not start. By then the earlier browser is closed, so none
    // is left on record.
    shell.startSucceeds = false;
    ws.ShowPageInBrowser();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{139});
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close", "start"}));
    EXPECT_FALSE(shell.recorded);
    EXPECT_FALSE(view.topmost);
}

TEST_F(BrowserPreviewTest, FollowingBrowserIsStartedOnceAndThenOnlyToldOfEachChange) {
    shell.follows = true;
    Prepared();
    ws.ShowPageInBrowser();
    // The state carries a count that grows with each signal, the anchor of the current slot and
    // the page's version, which is 0 as no page was loaded.
    EXPECT_EQ(LiveState(), "VextronaLive(1,\"VEXTRONA_0001\",0);\n");
    ASSERT_TRUE(view.topmost);
    view.topmost = false;

    // Goes to slot 3 and back to slot 2, so the last state must have count 3 and the anchor 0002.
    // The refresh line is still rewritten each time.
    for (int slot : {3, 2}) {
        ws.openPage.CurrentSlot = slot - 1;
        ws.ShowPageInBrowser();
        EXPECT_EQ(WorkingPage(), WithNumber("000" + std::to_string(slot)));
    }
    EXPECT_EQ(LiveState(), "VextronaLive(3,\"VEXTRONA_0002\",0);\n");
    EXPECT_EQ(shell.events, std::vector<std::string>{"start"});
    // The browser keeps its place behind the program, which keeps the focus.
    EXPECT_FALSE(view.topmost);
    // The program is looked up for the one start only, not for the signals.
    EXPECT_EQ(shell.configuredPrograms.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, BrowserTheUserClosedIsStartedAgainAtTheNextChange) {
    shell.follows = true;
    Prepared();
    ws.ShowPageInBrowser();
    // The browser stays on record but no longer runs, so the next show starts another without a
    // "close" before it.
    shell.running = false;
    ws.openPage.CurrentSlot = 1;
    ws.ShowPageInBrowser();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(LiveState(), "VextronaLive(2,\"VEXTRONA_0002\",0);\n");
    // Marks the second browser as running, after which a further show must only signal it.
    shell.running = true;
    ws.ShowPageInBrowser();
    EXPECT_EQ(shell.events.size(), 2u);
    EXPECT_TRUE(view.topmost);
}

TEST_F(BrowserPreviewTest, BrowserThatCannotFollowIsStartedAnewAtEveryChange) {
    struct Case {
        const char* what;
        bool follows;
        int offset;
        bool stateWritable;
    };
    for (const Case& c : {Case{"another program", false, kDigitsOffset, true},
                          Case{"a page without a refresh line", true, -1, true},
                          Case{"a state that cannot be written", true, kDigitsOffset, false}}) {
        shell.follows = c.follows;
        shell.events.clear();
        // Without this the first show of the next case would begin by closing the browser of the
        // case before.
        shell.recorded = false;
        Prepared();
        std::filesystem::remove_all(Private("Vextrona-live.js"));
        // A folder at the state file's name makes writing the state fail, even for a user whom
        // file permissions do not stop.
        if (!c.stateWritable) std::filesystem::create_directory(Private("Vextrona-live.js"));
        // Must follow Prepared(), which sets the offset to the digits of the refresh line.
        ws.openPage.RefreshNumberOffset = c.offset;
        ws.ShowPageInBrowser();
        ws.ShowPageInBrowser();
        EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close", "start"})) << c.what;
        EXPECT_EQ(LiveState(), "") << c.what;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, ShutDownRemovesThePrivateFolderWithEverythingInIt) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n");
    ws.folders.TempFolder = temp.Path();
    for (bool browserShown : {false, true}) {
        ws.StartUp(&view);
        const std::string folder = ws.browser.WorkingFolder.Path();
        ASSERT_FALSE(folder.empty());
        // A nested profile folder with a file in it, so that removing only the top level would not
        // be enough.
        std::filesystem::create_directories(Private("Vextrona-browser/Default"));
        std::ofstream(Private("Vextrona-browser/Default/Preferences")) << "{}";
        std::ofstream(Private("Vextrona.htm")) << kWorkingPage;
        if (browserShown) ws.ShowPageInBrowser();
        ws.ShutDown();
        EXPECT_FALSE(std::filesystem::exists(folder)) << browserShown;
        EXPECT_EQ(ws.openPage.WorkingPagePath, "");
    }
    // Both rounds record into the same list, so the round without a browser must have added
    // nothing, not even a "close".
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close"}));
    EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

TEST_F(BrowserPreviewTest, PrivateFolderIsTheUsersOwnAndMadeAnewForEachWorkspace) {
    // With the variable unset, the private folder is made in the temporary folder, where this test
    // looks for it.
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    Prepared();
    const std::string folder = ws.browser.WorkingFolder.Path();
    EXPECT_EQ(std::filesystem::path(folder).parent_path().string(), temp.Path());
    struct stat status {};
    // lstat does not follow links, so a link to a folder would fail the check below.
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    // The mask also covers the set-user, set-group and sticky bits, so the mode must be exactly
    // 0700.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    // Preparing again keeps the window's folder.
    ws.PrepareBrowser();
    EXPECT_EQ(ws.browser.WorkingFolder.Path(), folder);

    // Shares the temporary folder with the first workspace, which is still alive: the second must
    // make a folder of its own and leave the first one's in place.
    Workspace second{Ports{.prompter = &prompter, .shell = &shell}};
    second.folders.TempFolder = temp.Path();
    second.PrepareBrowser();
    EXPECT_NE(second.browser.WorkingFolder.Path(), folder);
    EXPECT_NE(second.openPage.WorkingPagePath, ws.openPage.WorkingPagePath);
    EXPECT_TRUE(std::filesystem::is_directory(second.browser.WorkingFolder.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "the running one's is kept";
}

TEST_F(BrowserPreviewTest, FolderOfAKilledRunIsRemovedAtTheNextStartAndNoOtherFolder) {
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    // A run that ends without removing its folder, as a killed one does.
    const pid_t child = fork();
    if (child == 0) {
        PrivateFolder folder;
        // _exit runs no destructors, so the folder stays behind, and the child does not remove the
        // test's own temporary folders either.
        _exit(folder.Make(temp.Path()) ? 0 : 1);
    }
    int status = -1;
    // The child must have ended before the next start, or its folder would still belong to a
    // running process.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        left.push_back(entry.path().string());
    }
    ASSERT_EQ(left.size(), 1u);
    // Folders that are not a killed run's of this user.
    for (const char* name : {"vextrona-nolock", "vextrona-others", "vextrona-longer-name"}) {
        std::filesystem::create_directory(temp.File(name));
        chmod(temp.File(name).c_str(), 0700);
        // Each folder differs from a killed run's in one way: the first has no lock file, the
        // second gets another owner below, and the third has a longer name.
        if (std::string(name) != "vextrona-nolock") {
            std::ofstream(temp.File(std::string(name) + "/Vextrona.lock")) << "";
        }
    }
    // Giving a folder to another user takes root's rights on Linux, so the test stops here without
    // them.
    ASSERT_EQ(chown(temp.File("vextrona-others").c_str(), 65534, 65534), 0);

    Prepared();
    EXPECT_FALSE(std::filesystem::exists(left[0]));
    for (const char* name : {"vextrona-nolock", "vextrona-others", "vextrona-longer-name"}) {
        EXPECT_TRUE(std::filesystem::is_directory(temp.File(name))) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(ws.browser.WorkingFolder.Path()));
}

TEST_F(BrowserPreviewTest, PrivateFolderGoesUnderTheRuntimeFolderOnlyWhenThatIsTheUsersOwn) {
    const TempFolder runtime;
    std::filesystem::create_directory(runtime.File("own"));
    // Set explicitly, because the mode of a new folder depends on the umask of the process.
    chmod(runtime.File("own").c_str(), 0700);
    std::filesystem::create_directory(runtime.File("open"));
    chmod(runtime.File("open").c_str(), 0755);
    std::filesystem::create_directory(runtime.File("strangers"));
    ASSERT_EQ(chown(runtime.File("strangers").c_str(), 65534, 65534), 0);
    std::filesystem::create_directory_symlink(runtime.File("own"), runtime.File("link"));
    struct Case {
        std::optional<std::string> runtimeFolder;
        std::string parent;
    };
    // Only the user's own folder of mode 0700, given by its full path, is used. Unset, empty,
    // relative, open to others, owned by another, reached through a link or missing, the variable
    // is passed over for the temporary folder.
    for (const Case& c : {
             Case{runtime.File("own"), runtime.File("own")},
             Case{std::nullopt, temp.Path()},
             Case{"", temp.Path()},
             Case{"own", temp.Path()},
             Case{runtime.File("open"), temp.Path()},
             Case{runtime.File("strangers"), temp.Path()},
             Case{runtime.File("link"), temp.Path()},
             Case{runtime.File("missing"), temp.Path()},
         }) {
        // Must be set before PrepareBrowser reads it, and lasts for this round only.
        const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", c.runtimeFolder);
        Workspace workspace{Ports{}};
        workspace.folders.TempFolder = temp.Path();
        workspace.PrepareBrowser();
        // The first parent of the working page is the private folder, the second the folder it was
        // made in.
        EXPECT_EQ(
            std::filesystem::path(workspace.openPage.WorkingPagePath).parent_path().parent_path(),
            c.parent)
            << c.runtimeFolder.value_or("(unset)");
    }
}

TEST_F(BrowserPreviewTest, AnotherUsersFilesInTheTemporaryFolderNeitherBlockNorReachThePreview) {
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    // The temporary folder as /tmp is: anyone may add files, and remove only their own.
    ASSERT_EQ(chmod(temp.Path().c_str(), 01777), 0);
    const std::string strangersPage = "<html><body>stranger</body></html>";
    const std::string strangersState = "VextronaLive(9,\"VEXTRONA_0001\");alert(1);\n";
    // Another user takes the names that the preview uses, but directly in the temporary folder.
    ASSERT_TRUE(RunUnprivileged([&] {
        std::ofstream(temp.File("Vextrona.htm")) << strangersPage;
        std::ofstream(temp.File("Vextrona-live.js")) << strangersState;
        const std::string profile = temp.File("Vextrona-browser");
        // mkdir applies the umask, so chmod is needed to open the folder to everyone.
        return mkdir(profile.c_str(), 0777) == 0 && chmod(profile.c_str(), 0777) == 0;
    }));

    // A following browser is needed for the state file to be written at all.
    shell.follows = true;
    home.Write("vextrona.ini", "");
    ws.folders.TempFolder = temp.Path();
    ws.View = &view;
    ws.PrepareBrowser();
    const TempFolder site;
    site.Write("a.jpg", "picture");
    ASSERT_TRUE(ws.LoadPage(
        site.Write("index.htm", "<html><head></head><body><img src=a.jpg></body></html>\n"),
        false));
    EXPECT_TRUE(prompter.shown.empty());

    // The closing slash keeps a neighbouring folder whose name merely begins the same from passing
    // as this one.
    const std::string folder = ws.browser.WorkingFolder.Path() + "/";
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0].document, Private("Vextrona.htm"));
    EXPECT_TRUE(shell.starts[0].profileFolder.starts_with(folder));
    const std::string working = WorkingPage();
    // The page must load its script by the full address in the private folder, not the stranger's
    // file of the same name.
    EXPECT_NE(working.find("src=\"" + FileUrl(Private("Vextrona-live.js")) + "\""),
              std::string::npos);
    EXPECT_EQ(working.find(FileUrl(temp.File("Vextrona-live.js"))), std::string::npos);
    EXPECT_EQ(LiveState(), "VextronaLive(1,\"VEXTRONA_0001\"," +
                               std::to_string(ws.openPage.PageVersion) + ");\n");
    // The stranger's files are theirs still, and the preview's are out of their reach.
    EXPECT_EQ(temp.Read("Vextrona.htm"), strangersPage);
    EXPECT_EQ(temp.Read("Vextrona-live.js"), strangersState);
    EXPECT_TRUE(std::filesystem::is_empty(temp.File("Vextrona-browser")));
    // The other user can neither read the page, overwrite the state nor add a file, as the
    // folder's mode of 0700 shuts them out.
    EXPECT_TRUE(RunUnprivileged([&] {
        return !std::ifstream(Private("Vextrona.htm")).is_open() &&
               !std::ofstream(Private("Vextrona-live.js")).is_open() &&
               !std::ofstream(Private("mine.js")).is_open();
    }));
}

TEST_F(BrowserPreviewTest, WithoutAPrivateFolderNoPageLoads) {
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", std::nullopt);
    home.Write("index.htm", "<img src=a.jpg>\n");
    // Nothing can be made in a folder that does not exist, so the path of the working page stays
    // empty. The page itself exists, so the failed load and message 129 come from the missing
    // private folder.
    ws.folders.TempFolder = temp.File("missing");
    ws.PrepareBrowser();
    EXPECT_EQ(ws.openPage.WorkingPagePath, "");
    EXPECT_FALSE(ws.LoadPage(home.File("index.htm"), false));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{129});
}

TEST_F(BrowserPreviewTest, ShutDownClosesOnlyARecordedBrowserAndFreesTheSlotTable) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n");
    ws.folders.TempFolder = temp.Path();
    ws.StartUp(&view);
    EXPECT_EQ(ws.openPage.SlotCapacity, 8);
    ws.ShutDown();
    // No page was shown in this first run, so there is no browser on record to close.
    EXPECT_TRUE(shell.events.empty());

    ws.StartUp(&view);
    ws.ShowPageInBrowser();
    ws.ShutDown();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close"}));
    // A later StartUp makes the table again, as the second one in this test does after the first
    // ShutDown.
    EXPECT_TRUE(ws.openPage.SlotPaths.empty());
}

}  // namespace
