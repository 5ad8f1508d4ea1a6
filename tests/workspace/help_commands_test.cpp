/*
 * Checks the help, recent page and tutorial commands on a workspace without a window. The fakes
 * stand at its ports: the shell records what was asked to open and decides whether that succeeds,
 * and the prompter gives prepared answers and records message numbers, so a whole conversation is
 * compared as a list of ids. Settings come from a file in a temporary home folder, which the tests
 * write before they make the workspace. Two tests look at the program's own data files as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_system.h"
#include "base/settings_file.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/fake_recent_pages.h"
#include "support/fake_shell.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

using Answer = MessageAnswer;

// GoogleTest builds a new fixture for each test, so the fakes start empty there; tests that loop
// over cases have to reset them between cases.
class HelpCommandsTest : public ::testing::Test {
  protected:
    // The ports point at the fixture's fakes, so the workspace must not outlive the fixture. No
    // dialogs port is set, which is why the tutorial test that opens settings dialogs builds its
    // own ports.
    Workspace Make() {
        Ports ports{&prompter};
        ports.shell = &shell;
        ports.recentPages = &recent;
        return Workspace(ports);
    }

    ProgramHome home;
    FakePrompter prompter;
    FakeShell shell;
    FakeRecentPages recent;
};

// The help document is tried first and ends the matter if it opens. Otherwise message 155 offers
// the online help, and after a Yes message 154 follows if no address is set or it fails to open.
// With both set and opening refused, two names are recorded and the messages are 155, 154.
TEST_F(HelpCommandsTest, HelpFileThenOnlineHelpThenMessage) {
    struct Case {
        const char* name;
        std::string web;
        bool opens;
        std::vector<Answer> answers;
        std::vector<std::string> opened;
        std::vector<int> messages;
    };
    // HELP_FILE is given relative in the cases, yet the shell must receive the path joined to the
    // home folder.
    const std::string document = JoinPath(home.Path(), "help/index.html");
    const Case cases[] = {
        {"nothing set, online help wanted", "", true, {Answer::Yes}, {}, {155, 154}},
        {"nothing set, online help declined", "", true, {Answer::No}, {}, {155}},
        {"help document opens", "HELP_FILE=help/index.html\n", true, {}, {document}, {}},
        {"help document fails, online help opens",
         "HELP_FILE=help/index.html\nHELP_URL=https://example.com/help\n",
         false,
         {Answer::Yes},
         {document, "https://example.com/help"},
         {155, 154}},
        {"online help opens",
         "HELP_URL=https://example.com/help\n",
         true,
         {Answer::Yes},
         {"https://example.com/help"},
         {155}},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\n" + c.web);
        // Assigned in place, so the addresses that Make puts into the ports stay the same while
        // the previous case's records disappear.
        prompter = FakePrompter();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        shell = FakeShell();
        shell.openSucceeds = c.opens;
        // The workspace is made after the case's file was written and lasts for this one call, so
        // no settings carry over to the next case.
        Make().ShowHelp();
        EXPECT_EQ(shell.opened, c.opened) << c.name;
        EXPECT_EQ(prompter.Ids(), c.messages) << c.name;
    }
}

TEST_F(HelpCommandsTest, RecentPageOpensWithANewSessionOrFailsInTheLoader) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
    const std::string older = home.Write("site/older.htm", "<img src=\"a.jpg\">");
    const std::string newer =
        home.Write("site/newer.htm", "<img src=\"b.jpg\"><img src=\"c.jpg\">");
    const TempFolder temp;
    Workspace ws = Make();
    ws.folders.TempFolder = temp.Path();
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    ASSERT_TRUE(ws.LoadPage(older, true));
    ASSERT_TRUE(ws.LoadPage(newer, true));
    // A stamp that no new session would get, so any other value afterwards shows that opening the
    // page started one.
    ws.capture.SessionStamp = "19990101_000000";

    // Entries count from 1 with the latest first, so 2 is the older page. Its single slot tells it
    // from the newer page with two, and opening it moves it to the front of the list.
    ws.OpenRecentPage(2);
    EXPECT_EQ(ws.openPage.SlotCount, 1);
    EXPECT_EQ(ws.openPage.SlotPaths[0], home.File("site/a.jpg"));
    EXPECT_NE(ws.capture.SessionStamp, "19990101_000000");
    EXPECT_EQ(recent.entries, (std::vector<std::string>{older, newer}));

    // An entry that is not there loads nothing and leaves the list as it was.
    ws.OpenRecentPage(3);
    EXPECT_EQ(prompter.Ids().back(), 130);
    EXPECT_EQ(ws.openPage.SlotCount, 1);
    EXPECT_EQ(recent.entries, (std::vector<std::string>{older, newer}));
}

TEST_F(HelpCommandsTest, ShippedSettingsNameFilesThatAreShipped) {
    const SettingsFile shipped(VEXTRONA_DATA_DIR "/vextrona.ini");
    for (const char* key : {"HELP_FILE", "TUTORIAL_FILE", "TEMPLATE_FILE"}) {
        const std::string name = shipped.ReadText("WEB", key, "", 260);
        // Stops at an empty name, since the path below would then be that of the data folder
        // itself.
        ASSERT_FALSE(name.empty()) << key;
        EXPECT_TRUE(IsRegularFile(VEXTRONA_DATA_DIR "/" + name)) << key << " " << name;
    }
}

TEST_F(HelpCommandsTest, ShippedTutorialPageLoadsIntoItsFourSlots) {
    const TempFolder temp;
    const TempFolder copy;
    // Only the page is copied, without any pictures. The check for regular files below therefore
    // shows that loading the page provides a file for each slot.
    std::filesystem::copy_file(VEXTRONA_DATA_DIR "/tutorial/tutorial.htm", copy.File("t.htm"));
    Workspace ws = Make();
    ws.folders.TempFolder = temp.Path();
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    ws.browser.UpdateBrowser = -1;
    ASSERT_TRUE(ws.LoadPage(copy.File("t.htm"), false));
    // Must hold before the loop, which reads the paths at 0 to 3. Slot 0 belongs to
    // tutorial_0001.jpg, so the names run one ahead of the index.
    ASSERT_EQ(ws.openPage.SlotCount, 4);
    for (int slot = 0; slot < 4; ++slot) {
        // The names the line scanner of earlier versions found.
        EXPECT_EQ(ws.openPage.SlotPaths[static_cast<size_t>(slot)],
                  copy.File("tutorial_000" + std::to_string(slot + 1) + ".jpg"));
        EXPECT_TRUE(IsRegularFile(ws.openPage.SlotPaths[static_cast<size_t>(slot)])) << slot;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(HelpCommandsTest, TutorialWaitsForTheBrowserAndACameraThenLoadsItsPage) {
    home.Write("vextrona.ini",
               "[CAPTURE]\nCAPTURE_TYPE=3\n[WEB]\nUPDATE_BROWSER=-1\n"
               "TUTORIAL_FILE=tutorial/tutorial.htm\n");
    // copy_file does not create missing folders, so the target's folder has to be made first.
    std::filesystem::create_directories(home.File("tutorial"));
    std::filesystem::copy_file(VEXTRONA_DATA_DIR "/tutorial/tutorial.htm",
                               home.File("tutorial/tutorial.htm"));
    const TempFolder temp;
    FakeDialogs dialogs;
    Ports ports{&prompter};
    ports.shell = &shell;
    ports.dialogs = &dialogs;
    Workspace ws(ports);
    ws.folders.TempFolder = temp.Path();
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    // Starts at 0 so that the 1 found at the end must come from StartTutorial.
    ws.controller.AutoForward = 0;
    // The second settings dialog makes the camera ready.
    dialogs.settingsDialog = [&dialogs](Workspace& w) {
        // Ready at the second run and not before, so the tutorial has to ask about the camera
        // twice. The fake has already counted the current run when it calls this.
        w.capture.CameraReady = dialogs.settingsRuns == 2;
    };
    shell.internetExplorerChecks = 3;
    // Four answers for five messages: the two Ok go to 174 about the browser, the two Yes to 170,
    // each leading to a settings dialog, and the closing 173 needs none.
    prompter.answers = {Answer::Ok, Answer::Ok, Answer::Yes, Answer::Yes};

    ws.StartTutorial();
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{174, 174, 170, 170, 173}));
    EXPECT_EQ(dialogs.settingsRuns, 2);
    EXPECT_EQ(ws.openPage.SlotCount, 4);
    EXPECT_EQ(ws.browser.UpdateBrowser, 1);
    EXPECT_EQ(ws.controller.AutoForward, 1);
    // The tutorial switches the browser update on in the workspace, but the file must keep the
    // user's -1.
    EXPECT_EQ(SettingsFile(ws.folders.SettingsPath).ReadInt("WEB", "UPDATE_BROWSER", 0), -1);
}

TEST_F(HelpCommandsTest, TutorialEndsOnCancelOrNoAndNoWritesTheUnconfiguredCamera) {
    struct Case {
        const char* name;
        int internetExplorerChecks;
        std::vector<Answer> answers;
        std::vector<int> messages;
        int storedType;
    };
    // Cancel at message 174 leaves the stored type at 3, while No at message 170 writes -1. In
    // both cases the type in memory stays 3 and no page is loaded.
    const Case cases[] = {
        {"browser in the way, cancelled", 2, {Answer::Cancel}, {174}, 3},
        {"no camera, declined", 0, {Answer::No}, {170}, -1},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=3\n");
        prompter = FakePrompter();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        shell = FakeShell();
        shell.internetExplorerChecks = c.internetExplorerChecks;
        Workspace ws = Make();
        ws.StartTutorial();
        EXPECT_EQ(prompter.Ids(), c.messages) << c.name;
        // The fallback 0 matches neither expected value, so a missing key would be noticed.
        EXPECT_EQ(SettingsFile(ws.folders.SettingsPath).ReadInt("CAPTURE", "CAPTURE_TYPE", 0),
                  c.storedType)
            << c.name;
        EXPECT_EQ(ws.capture.CaptureType, 3) << c.name;
        EXPECT_EQ(ws.openPage.SlotCount, 0) << c.name;
    }
}

}  // namespace
