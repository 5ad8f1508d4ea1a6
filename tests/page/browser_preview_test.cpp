#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_prompter.h"
#include "support/fake_shell.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

const std::string kRefreshLine = "<meta http-equiv=\"refresh\" content=1;URL=#VEXTRONA_0000>\r\n";
const std::string kWorkingPage = "<html><head>\r\n<title>page</title>\r\n" + kRefreshLine +
                                 "</head>\r\n<body>\r\n"
                                 "<A NAME=\"VEXTRONA_0001\"><img src=\"file:///site/a.jpg\">\r\n"
                                 "<A NAME=\"VEXTRONA_0002\"><img src=\"file:///site/b.jpg\">\r\n"
                                 "</body></html>\r\n";
const int kDigitsOffset = static_cast<int>(kWorkingPage.find("0000>"));

std::string WithNumber(const std::string& digits) {
    std::string page = kWorkingPage;
    page.replace(kDigitsOffset, 4, digits);
    return page;
}

class BrowserPreviewTest : public ::testing::Test {
  protected:
    // A workspace after start-up preparation whose working page holds a refresh line.
    Workspace& Prepared(const std::string& settings = "") {
        home.Write("vextrona.ini", settings);
        ws.TempFolder = temp.Path();
        ws.View = &view;
        ws.PrepareBrowser();
        temp.Write("Vextrona.htm", kWorkingPage);
        ws.RefreshNumberOffset = kDigitsOffset;
        return ws;
    }

    std::string WorkingPage() const { return temp.Read("Vextrona.htm"); }
    // What the page's script reads beside it; empty when nothing was signalled.
    std::string LiveState() const {
        return std::filesystem::is_regular_file(temp.File("Vextrona-live.js"))
                   ? temp.Read("Vextrona-live.js")
                   : std::string();
    }

    ProgramHome home;
    TempFolder temp;
    FakePrompter prompter;
    FakeShell shell;
    FakeView view;
    Workspace ws{Ports{.prompter = &prompter, .shell = &shell}};
};

TEST_F(BrowserPreviewTest, PreparationReadsTheModeAndMakesTheSlotTableAndWorkingPagePath) {
    struct Case {
        std::string settings;
        int mode;
    };
    for (const Case& c : {Case{"", 1}, Case{"[WEB]\nUPDATE_BROWSER=0\n", 0},
                          Case{"[WEB]\nUPDATE_BROWSER=-1\n", -1}}) {
        Prepared(c.settings);
        EXPECT_EQ(ws.UpdateBrowser, c.mode) << c.settings;
        EXPECT_EQ(ws.SlotCapacity, 8);
        EXPECT_EQ(ws.SlotPaths, std::vector<std::string>(8));
        EXPECT_EQ(ws.WorkingPagePath, temp.File("Vextrona.htm"));
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, InternetExplorerWarningOnlyInModeOne) {
    struct Case {
        std::string settings;
        bool explorer;
        std::vector<int> messages;
    };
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
    view.topmost = false;

    ws.CurrentSlot = 2;
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), WithNumber("0003"));
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close", "start"}));
    EXPECT_EQ(shell.configuredPrograms, (std::vector<std::string>{"my-browser", "my-browser"}));
    EXPECT_EQ(shell.starts.back().program, "/usr/bin/browser");
    EXPECT_EQ(shell.starts.back().document, temp.File("Vextrona.htm"));
    EXPECT_EQ(shell.starts.back().profileFolder, temp.File("Vextrona-browser"));
    EXPECT_TRUE(view.topmost);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, ModeZeroStartsTheBrowserAndKeepsTheRefreshLineAtZero) {
    Prepared("[WEB]\nUPDATE_BROWSER=0\n");
    ws.CurrentSlot = 2;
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
    for (const Case& c :
         {Case{"no refresh line", -1, 2}, Case{"five digits", kDigitsOffset, 9999},
          Case{"offset past the end", static_cast<int>(kWorkingPage.size()) - 2, 2}}) {
        Prepared();
        ws.RefreshNumberOffset = c.offset;
        ws.CurrentSlot = c.slot;
        ws.ShowPageInBrowser();
        EXPECT_EQ(WorkingPage(), kWorkingPage) << c.what;
    }
    EXPECT_EQ(shell.starts.size(), 3u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, LargestFourDigitSlotIsWritten) {
    Prepared();
    ws.CurrentSlot = 9998;
    ws.ShowPageInBrowser();
    EXPECT_EQ(WorkingPage(), WithNumber("9999"));
}

TEST_F(BrowserPreviewTest, MissingWorkingPageStillStartsTheBrowserSilently) {
    Prepared();
    ws.WorkingPagePath = temp.File("gone/Vextrona.htm");
    ws.ShowPageInBrowser();
    EXPECT_EQ(shell.starts.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, NoBrowserProgramTellsEveryTimeAndLeavesTheRecordedBrowser) {
    Prepared();
    ws.ShowPageInBrowser();
    view.topmost = false;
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
    EXPECT_EQ(LiveState(), "VextronaLive(1,\"VEXTRONA_0001\");\n");
    ASSERT_TRUE(view.topmost);
    view.topmost = false;

    for (int slot : {3, 2}) {
        ws.CurrentSlot = slot - 1;
        ws.ShowPageInBrowser();
        EXPECT_EQ(WorkingPage(), WithNumber("000" + std::to_string(slot)));
    }
    EXPECT_EQ(LiveState(), "VextronaLive(3,\"VEXTRONA_0002\");\n");
    EXPECT_EQ(shell.events, std::vector<std::string>{"start"});
    // The browser keeps its place behind the program, which keeps the focus.
    EXPECT_FALSE(view.topmost);
    EXPECT_EQ(shell.configuredPrograms.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, BrowserTheUserClosedIsStartedAgainAtTheNextChange) {
    shell.follows = true;
    Prepared();
    ws.ShowPageInBrowser();
    shell.running = false;
    ws.CurrentSlot = 1;
    ws.ShowPageInBrowser();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(LiveState(), "VextronaLive(2,\"VEXTRONA_0002\");\n");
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
        shell.recorded = false;
        std::filesystem::remove_all(temp.File("Vextrona-live.js"));
        if (!c.stateWritable) std::filesystem::create_directory(temp.File("Vextrona-live.js"));
        Prepared();
        ws.RefreshNumberOffset = c.offset;
        ws.ShowPageInBrowser();
        ws.ShowPageInBrowser();
        EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close", "start"})) << c.what;
        EXPECT_EQ(LiveState(), "") << c.what;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserPreviewTest, ShutDownRemovesTheBrowserProfileAndThePageState) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n");
    ws.TempFolder = temp.Path();
    for (bool browserShown : {false, true}) {
        ws.StartUp(&view);
        temp.Write("Vextrona-browser/Default/Preferences", "{}");
        temp.Write("Vextrona-live.js", "VextronaLive(1,\"VEXTRONA_0001\");\n");
        if (browserShown) ws.ShowPageInBrowser();
        ws.ShutDown();
        EXPECT_FALSE(std::filesystem::exists(temp.File("Vextrona-browser"))) << browserShown;
        EXPECT_FALSE(std::filesystem::exists(temp.File("Vextrona-live.js"))) << browserShown;
    }
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close"}));
}

TEST_F(BrowserPreviewTest, ShutDownClosesOnlyARecordedBrowserAndFreesTheSlotTable) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n");
    ws.TempFolder = temp.Path();
    ws.StartUp(&view);
    EXPECT_EQ(ws.SlotCapacity, 8);
    ws.ShutDown();
    EXPECT_TRUE(shell.events.empty());

    ws.StartUp(&view);
    ws.ShowPageInBrowser();
    ws.ShutDown();
    EXPECT_EQ(shell.events, (std::vector<std::string>{"start", "close"}));
    EXPECT_TRUE(ws.SlotPaths.empty());
}

}  // namespace
