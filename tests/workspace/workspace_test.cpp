/*
 * Runs real Workspace objects against a temporary program folder, with a fake prompter and a fake
 * view recording what the user would see. Most tests write vextrona.ini and the folders first and
 * only then call Make(), because the workspace takes its folders and settings from what is on disk
 * at that time. Picture tests also need InitPictureSurfaces() before they look at sizes, qualities
 * or the display. Start-up tests go on through StartUp() and ShutDown() and then read the settings
 * file back to see what the next session would find.
 */
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "base/file_system.h"
#include "camera/capture_file.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"

namespace {

class WorkspaceTest : public ::testing::Test {
  protected:
    // The workspace reports through the fixture's prompter, so its messages pile up in
    // prompter.shown across the workspaces of one test.
    Workspace Make() { return Workspace(Ports{&prompter}); }

    // Made with false, the home starts without a capture folder. Tests that want no prompt 167
    // therefore write capture/.keep before Make().
    ProgramHome home{false};
    FakePrompter prompter;
};

TEST_F(WorkspaceTest, NoSettingsFileGivesTheDefaultsAndWarnsOnceOfTheMissingCaptureFolder) {
    Workspace ws = Make();
    EXPECT_EQ(ws.folders.ExeFolder, home.Path());
    EXPECT_EQ(ws.folders.SettingsPath, home.File("vextrona.ini"));
    EXPECT_EQ(ws.capture.CaptureType, -1);
    EXPECT_EQ(ws.controller.AutoForward, 1);
    EXPECT_EQ(ws.controller.FixRatio, 1);
    EXPECT_EQ(ws.capture.CaptureFolder, home.File("capture"));
    EXPECT_TRUE(IsDirectory(ws.capture.CaptureFolder));
    // An assertion and not an expectation, because the next check reads shown[0], which an empty
    // list does not have.
    ASSERT_EQ(prompter.Ids(), std::vector<int>{167});
    EXPECT_EQ(prompter.shown[0].text,
              "撮影フォルダー[capture]が見つかりません。撮影された写真はcaptureに保存されます。");
}

TEST_F(WorkspaceTest, ASettingsFileThatCannotBeWrittenIsToldOnceASession) {
    home.Write("capture/.keep", "");
    // A folder under the name of the settings file makes writing fail, even for an account that
    // file permissions do not hold back.
    std::filesystem::create_directory(home.File("vextrona.ini"));
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        // The prompter outlives both sessions. Without clearing it, the second round would still
        // see the message of the first and could not show that each session tells it anew.
        prompter.shown.clear();
        Workspace ws = Make();
        EXPECT_TRUE(prompter.shown.empty()) << "reading is no write";
        EXPECT_FALSE(ws.Settings().WriteText("PICTURE", "FIX_RATIO", "0"));
        EXPECT_FALSE(ws.Settings().WriteInt("WEB", "UPDATE_BROWSER", 1));
        ws.ShutDown();
        // Two writes have failed by now, but the session has told of them with a single prompt
        // 201.
        ASSERT_EQ(prompter.Ids(), std::vector<int>{201});
        EXPECT_EQ(prompter.shown[0].text, "設定ファイル[" + home.File("vextrona.ini") +
                                              "]に書き込めませんでした。\n変更した設定は保存され"
                                              "ません。");
    }
}

TEST_F(WorkspaceTest, CaptureFolderSetting) {
    const TempFolder photos;
    home.Write("photos/.keep", "");
    struct Case {
        std::string value;
        std::string expected;
    };
    // A relative value is resolved against the program's folder, so "photos" becomes
    // home.File("photos"), while an absolute path is taken as it stands. Both folders exist
    // beforehand, otherwise the fallback and its prompt would step in.
    for (const Case& c :
         {Case{"photos", home.File("photos")}, Case{photos.Path(), photos.Path()}}) {
        home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_DIR=" + c.value + "\n");
        EXPECT_EQ(Make().capture.CaptureFolder, c.expected) << c.value;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WorkspaceTest, MissingConfiguredFolderFallsBackBesideTheProgram) {
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_DIR=/no/such/photos\n");
    EXPECT_EQ(Make().capture.CaptureFolder, home.File("capture"));
    ASSERT_EQ(prompter.Ids(), std::vector<int>{167});
    // The prompt has to name the folder as configured, not the one the captures go to instead.
    EXPECT_NE(prompter.shown[0].text.find("[/no/such/photos]"), std::string::npos);
}

TEST_F(WorkspaceTest, TimeStampAndCaptureFileNames) {
    EXPECT_TRUE(std::regex_match(Workspace::MakeTimeStamp(std::time(nullptr)),
                                 std::regex(R"(\d{8}_\d{6})")));
    home.Write("capture/.keep", "");
    Workspace ws = Make();
    ws.capture.SessionStamp = "20120315_101530";
    struct Case {
        int slot;
        std::string ending;
    };
    // The number is the slot index plus one, padded to at least four digits: slot 9 gives 0010,
    // while slot 12345 gives 12346 with its five digits uncut.
    for (const Case& c :
         {Case{0, "/20120315_101530_0001.JPG"}, Case{9, "_0010.JPG"}, Case{12345, "_12346.JPG"}}) {
        ws.openPage.CurrentSlot = c.slot;
        EXPECT_TRUE(ws.CaptureFileName().ends_with(c.ending)) << ws.CaptureFileName();
    }
    // An empty stamp still yields a name, which then begins with the underscore.
    ws.capture.SessionStamp.clear();
    ws.openPage.CurrentSlot = 0;
    EXPECT_EQ(ws.CaptureFileName(), home.File("capture/_0001.JPG"));
}

TEST_F(WorkspaceTest, ATakenStampGetsTheNextSuffix) {
    struct Case {
        std::string stamp;
        std::string next;
    };
    // A number after the last dash is raised by one, so -9 becomes -10 and not a longer chain of
    // suffixes. Anything else gets "-2" appended: an empty stamp, a dash without digits ("x-"
    // gives "x--2"), or a run of seven digits, which is too long to count as a suffix.
    for (const Case& c : {Case{"20120315_101530", "20120315_101530-2"},
                          Case{"20120315_101530-2", "20120315_101530-3"},
                          Case{"20120315_101530-9", "20120315_101530-10"}, Case{"", "-2"},
                          Case{"x-", "x--2"}, Case{"x-1234567", "x-1234567-2"}}) {
        EXPECT_EQ(NextStamp(c.stamp), c.next) << c.stamp;
    }
}

TEST_F(WorkspaceTest, FirstCaptureOfASessionNeverReplacesAnotherSessionsFile) {
    struct Case {
        const char* name;
        bool continued;
        std::vector<std::string> present;
        std::string written;
    };
    const std::string s = "20120315_101530";
    // One file of a stamp, whatever its slot, makes the stamp taken, and so does the temporary
    // file of a write in progress. The suffix then rises until a stamp is free: with the plain one
    // and -2 both present, the capture goes to -3. A longer stamp that merely begins with the same
    // characters does not count.
    const Case cases[] = {
        {"FreeStamp", false, {}, s + "_0001.JPG"},
        {"OtherSlotOfTheStamp", false, {s + "_0003.JPG"}, s + "-2_0001.JPG"},
        {"SameSlotOfTheStamp", false, {s + "_0001.JPG"}, s + "-2_0001.JPG"},
        {"ItsWriteInProgress", false, {s + "_0001.JPG.vextrona-abcdef"}, s + "-2_0001.JPG"},
        {"TwoTakenStamps", false, {s + "_0001.JPG", s + "-2_0002.JPG"}, s + "-3_0001.JPG"},
        {"AnotherStampStartingAlike", false, {s + "1_0001.JPG"}, s + "_0001.JPG"},
        {"ContinuedSessionReplacesItsOwn", true, {s + "_0001.JPG"}, s + "_0001.JPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before Make(), which takes no path: the workspace is expected to put its
        // captures under this home, so each case starts with an empty capture folder.
        ProgramHome caseHome;
        Workspace ws = Make();
        // Written after the start, which clears away temporary files that no write holds.
        for (const std::string& name : c.present) caseHome.Write("capture/" + name, "other");
        ws.capture.SessionStamp = s;
        // Takes the stamp over as the session's own, which is what allows the existing file to be
        // replaced.
        if (c.continued) ws.ContinueSession(s, "");
        CaptureFile file(ws);
        ASSERT_TRUE(file.Open());
        fputs("new", file.Stream());
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(file.Path(), caseHome.File("capture/" + c.written));
        EXPECT_EQ(caseHome.Read("capture/" + c.written), "new");
        // The workspace must have moved to the new stamp too, otherwise it would look for the
        // picture under the other session's name.
        EXPECT_TRUE(ws.CaptureFileName().ends_with("/" + c.written)) << ws.CaptureFileName();
        for (const std::string& name : c.present) {
            if (name != c.written) {
                EXPECT_EQ(caseHome.Read("capture/" + name), "other") << name;
            }
        }
    }
}

// Reads the display's pixel (x, y from the top) as 0x00BBGGRR.
uint32_t DisplayPixel(const Workspace& ws, int x, int y) {
    // Three bytes make a pixel, blue first. Bytes 0, 0, 255 therefore give 0x000000FF, the value
    // of kRed below.
    const uint8_t* p = ws.display.Display.RowFromTop(y) + x * 3;
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

TEST_F(WorkspaceTest, FitSlotToDisplayCentresTheWholePicture) {
    constexpr uint32_t kRed = 0x000000FF;
    struct Case {
        int width, height, left, top, targetWidth, targetHeight;
    };
    Workspace ws = Make();
    ws.InitPictureSurfaces();
    // The smaller of the two scales to 480x360 wins and the rest is split evenly. For 200x300 the
    // scales are 2.4 and 1.2, so the picture becomes 240x360 with (480 - 240) / 2 = 120 to its
    // left. For 640x200 they are 0.75 and 1.8, giving 480x150 with 105 above. 1600x1200 shows that
    // larger pictures shrink as well.
    for (const Case& c : {Case{200, 300, 120, 0, 240, 360}, Case{640, 200, 0, 105, 480, 150},
                          Case{1600, 1200, 0, 0, 480, 360}, Case{300, 400, 105, 0, 270, 360}}) {
        ws.slotPicture.Slot.Create(c.width, c.height, kRed);
        ws.slotPicture.SlotWidth = c.width;
        ws.slotPicture.SlotHeight = c.height;
        ws.FitSlotToDisplay();
        const int right = c.left + c.targetWidth - 1;
        const int bottom = c.top + c.targetHeight - 1;
        EXPECT_EQ(DisplayPixel(ws, c.left, c.top), kRed) << c.width << "x" << c.height;
        EXPECT_EQ(DisplayPixel(ws, right, bottom), kRed) << c.width << "x" << c.height;
        // A side is checked for white only where a border exists. Without one, the neighbouring
        // pixel would lie outside the display.
        if (c.left > 0) {
            EXPECT_EQ(DisplayPixel(ws, c.left - 1, c.top), kWhite);
        }
        if (right < 479) {
            EXPECT_EQ(DisplayPixel(ws, right + 1, bottom), kWhite);
        }
        if (c.top > 0) {
            EXPECT_EQ(DisplayPixel(ws, c.left, c.top - 1), kWhite);
        }
        if (bottom < 359) {
            EXPECT_EQ(DisplayPixel(ws, right, bottom + 1), kWhite);
        }
    }
    // With no width there is nothing to scale. The last case left the centre red, so white there
    // proves that the display was cleared and not just left alone.
    ws.slotPicture.SlotWidth = 0;
    ws.FitSlotToDisplay();
    EXPECT_EQ(DisplayPixel(ws, 240, 180), kWhite);
}

TEST_F(WorkspaceTest, PictureSettings) {
    struct Case {
        std::string settings;
        int index;
        std::array<int, 4> list;
    };
    // Entries are read one by one: a space before a number is skipped, "x" counts as 0, and
    // entries missing at the end keep their defaults, so "7" gives 7, 30, 60, 80. The index must
    // lie from 0 to 3, the positions of the list.
    const Case cases[] = {
        {"", 1, {10, 30, 60, 80}},
        {"QUALITY_LIST=15, 45,75,95\n", 1, {15, 45, 75, 95}},
        {"QUALITY_LIST=5,x,50,90\n", 1, {5, 0, 50, 90}},
        {"QUALITY_LIST=7\n", 1, {7, 30, 60, 80}},
        {"JPEG_QUALITY=3\n", 3, {10, 30, 60, 80}},
        {"JPEG_QUALITY=0\n", 0, {10, 30, 60, 80}},
        // No button of the settings dialog stores these: the default is taken.
        {"JPEG_QUALITY=4\n", 1, {10, 30, 60, 80}},
        {"JPEG_QUALITY=-4\n", 1, {10, 30, 60, 80}},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini", "[PICTURE]\n" + c.settings);
        Workspace ws = Make();
        ws.InitPictureSurfaces();
        EXPECT_EQ(ws.pictureSettings.QualityIndex, c.index) << c.settings;
        EXPECT_EQ(ws.pictureSettings.QualityList, c.list) << c.settings;
        EXPECT_EQ(ws.JpegQuality(), c.list[static_cast<size_t>(c.index)]) << c.settings;
    }
    // The file still holds JPEG_QUALITY=-4 from the last case but no size or colour, so the values
    // below are the defaults.
    Workspace ws = Make();
    ws.InitPictureSurfaces();
    EXPECT_EQ(ws.pictureSettings.DefaultWidth, 480);
    EXPECT_EQ(ws.pictureSettings.DefaultHeight, 360);
    EXPECT_EQ(ws.pictureSettings.PlaceholderColor, 0xC8C8C8u);
    EXPECT_EQ(ws.display.Display.width, 480);
    EXPECT_EQ(DisplayPixel(ws, 479, 359), kWhite);
}

TEST_F(WorkspaceTest, MissingSlotFileGivesABlankPictureOfTheDefaultSize) {
    home.Write("vextrona.ini", "[PICTURE]\nDEFAULT_WIDTH=640\nDEFAULT_HEIGHT=480\n");
    Workspace ws = Make();
    ws.InitPictureSurfaces();
    // Takes the place of opening a page. The path list and SlotCount have to agree, since both
    // describe the same slots.
    ws.openPage.SlotPaths = {home.File("missing.jpg")};
    ws.openPage.SlotCount = 1;
    ws.LoadSlotPicture();
    EXPECT_EQ(ws.slotPicture.SlotWidth, 640);
    EXPECT_EQ(ws.slotPicture.SlotHeight, 480);
    EXPECT_EQ(ws.slotPicture.Slot.RowFromTop(0)[0], 255);
}

TEST_F(WorkspaceTest, DefaultSizeOutsideTheSettingsDialogsRangeIsTheDefault) {
    struct Case {
        const char* settings;
        int width;
        int height;
    };
    // Each side is judged alone and may run from 1 to 9999. Thus 10000 by 200 becomes 480 by 200,
    // and only the side out of range, or not a number, falls back.
    const Case cases[] = {
        {"DEFAULT_WIDTH=18000\nDEFAULT_HEIGHT=18000\n", 480, 360},
        {"DEFAULT_WIDTH=9999\nDEFAULT_HEIGHT=1\n", 9999, 1},
        {"DEFAULT_WIDTH=10000\nDEFAULT_HEIGHT=200\n", 480, 200},
        {"DEFAULT_WIDTH=300\nDEFAULT_HEIGHT=10000\n", 300, 360},
        {"DEFAULT_WIDTH=0\nDEFAULT_HEIGHT=-5\n", 480, 360},
        {"DEFAULT_WIDTH=2147483647\nDEFAULT_HEIGHT=abc\n", 480, 360},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini", std::string("[PICTURE]\n") + c.settings);
        Workspace ws = Make();
        ws.InitPictureSurfaces();
        EXPECT_EQ(std::tie(ws.pictureSettings.DefaultWidth, ws.pictureSettings.DefaultHeight),
                  std::tie(c.width, c.height))
            << c.settings;
        // A page's missing picture gets a blank one of that size.
        ws.openPage.SlotPaths = {home.File("missing.jpg")};
        ws.openPage.SlotCount = 1;
        ws.LoadSlotPicture();
        EXPECT_EQ(std::tie(ws.slotPicture.Slot.width, ws.slotPicture.Slot.height),
                  std::tie(c.width, c.height))
            << c.settings;
    }
}

TEST_F(WorkspaceTest, BlankPictureOfAnOddDefaultSizeStillFitsInMemory) {
    struct Case {
        int defaultWidth;
        int defaultHeight;
        int width;
        int height;
    };
    // Unlike settings from the file, a size below 1 is raised to 1 here. One that is too large
    // drops both sides to the default: 2147483647 by 1 gives 480 by 360, not 480 by 1.
    const Case cases[] = {
        {0, -5, 1, 1},
        {100000, 100000, 480, 360},
        {2147483647, 1, 480, 360},
    };
    for (const Case& c : cases) {
        Workspace ws = Make();
        ws.InitPictureSurfaces();
        // Set after InitPictureSurfaces(), so the range check on the settings file does not apply
        // and LoadSlotPicture() has to cope with the size itself.
        ws.pictureSettings.DefaultWidth = c.defaultWidth;
        ws.pictureSettings.DefaultHeight = c.defaultHeight;
        ws.openPage.SlotPaths = {home.File("missing.jpg")};
        ws.openPage.SlotCount = 1;
        ws.LoadSlotPicture();
        EXPECT_EQ(ws.slotPicture.SlotWidth, c.width) << c.defaultWidth << "x" << c.defaultHeight;
        EXPECT_EQ(ws.slotPicture.SlotHeight, c.height) << c.defaultWidth << "x" << c.defaultHeight;
        EXPECT_EQ(ws.slotPicture.Slot.width, c.width) << c.defaultWidth << "x" << c.defaultHeight;
        EXPECT_EQ(ws.slotPicture.Slot.RowFromTop(0)[0], 255)
            << c.defaultWidth << "x" << c.defaultHeight;
    }
}

TEST_F(WorkspaceTest, StartUpWithoutSettingsAsksForTheTutorial) {
    home.Write("capture/.keep", "");
    FakeView view;
    Workspace ws = Make();
    // The answer must be waiting before StartUp(), which asks its question during the call.
    prompter.answers = {MessageAnswer::Yes};
    ws.StartUp(&view);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{169});
    EXPECT_TRUE(ws.controller.ControllerVisible);
    EXPECT_TRUE(view.controller.visible);
    // Yes does not run the tutorial inside StartUp(); it posts a command to the view.
    EXPECT_EQ(view.postedCommands, std::vector<int>{32794});
    // The tutorial start neither restores nor records a session.
    EXPECT_EQ(SettingsFile(ws.folders.SettingsPath).ReadText("PREVIOUS", "START_TIME", "none", 260),
              "none");
}

TEST_F(WorkspaceTest, StartUpWithoutRestoreRecordsTheSessionAndShutDownTheFlags) {
    home.Write("capture/.keep", "");
    home.Write("vextrona.ini",
               "[CAPTURE]\nCAPTURE_TYPE=0\n[PREVIOUS]\nSTART_TIME=20120315_101530\n"
               "HTML_PATH=/site/old.htm\n");
    // Declared outside the block so that it outlives the workspace, which holds a pointer to it,
    // and can still be examined afterwards.
    FakeView view;
    {
        Workspace ws = Make();
        ws.StartUp(&view);
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_EQ(ws.Settings().ReadText("PREVIOUS", "START_TIME", "", 260),
                  ws.capture.SessionStamp);
        // No page goes with the new session: the old page never goes on under its stamp.
        EXPECT_EQ(ws.Settings().ReadText("PREVIOUS", "HTML_PATH", "none", 260), "");
        EXPECT_TRUE(view.controller.visible);
        // The opposite of the default 1, so the "0" read back below can only come from the value
        // held in memory at shutdown.
        ws.controller.FixRatio = 0;
        ws.controller.AutoForward = 1;
        ws.ShutDown();
    }
    EXPECT_TRUE(view.controllerDestroyed);
    const SettingsFile settings(home.File("vextrona.ini"));
    EXPECT_EQ(settings.ReadText("PICTURE", "FIX_RATIO", "", 260), "0");
    EXPECT_EQ(settings.ReadText("CAPTURE", "AUTO_FORWARD", "", 260), "1");
}

TEST_F(WorkspaceTest, APageNamedAtStartTakesThePlaceOfTheRestore) {
    home.Write("capture/20120315_101530_0001.JPG", "shot");
    const std::string page = home.Write("site/index.htm", "<img src=\"a.jpg\">\n");
    home.Write("vextrona.ini",
               "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n"
               "[PREVIOUS]\nSTART_TIME=20120315_101530\nHTML_PATH=" +
                   page + "\n");
    // True restores the page and stamp named under PREVIOUS. False, as when a page is named at the
    // start, leaves no page open and gives the session a stamp of its own.
    for (const bool restorePrevious : {true, false}) {
        SCOPED_TRACE(restorePrevious);
        FakeView view;
        Workspace ws = Make();
        ws.folders.TempFolder = home.Path();
        ws.StartUp(&view, restorePrevious);
        EXPECT_EQ(ws.openPage.PageOpen, restorePrevious ? 1 : 0);
        EXPECT_EQ(ws.openPage.SlotCount, restorePrevious ? 1 : 0);
        EXPECT_EQ(ws.capture.SessionStamp == "20120315_101530", restorePrevious);
        ws.ShutDown();
        // The start and the shutdown write to this file, so the next round needs the original text
        // back.
        home.Write("vextrona.ini",
                   "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n"
                   "[PREVIOUS]\nSTART_TIME=20120315_101530\nHTML_PATH=" +
                       page + "\n");
    }
}

TEST_F(WorkspaceTest, ThePreviousPageComesBackOnItsLastSlotEvenWithNothingShot) {
    home.Write("capture/.keep", "");
    const std::string page =
        home.Write("site/index.htm", "<img src=\"a.jpg\"><img src=\"b.jpg\"><img src=\"c.jpg\">\n");
    struct Case {
        const char* slotLine;
        int slot;
    };
    // SLOT counts from one, so 2 means index 1 and 3 the last of the three slots. A missing line,
    // 9 and -3 all lead to the first slot.
    for (const Case& c : {Case{"SLOT=2\n", 1}, Case{"", 0}, Case{"SLOT=9\n", 0},
                          Case{"SLOT=-3\n", 0}, Case{"SLOT=3\n", 2}}) {
        SCOPED_TRACE(c.slotLine);
        home.Write("vextrona.ini",
                   "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n"
                   "[PREVIOUS]\nSTART_TIME=20120315_101530\nHTML_PATH=" +
                       page + "\n" + c.slotLine);
        FakeView view;
        Workspace ws = Make();
        ws.folders.TempFolder = home.Path();
        ws.StartUp(&view);
        EXPECT_EQ(ws.openPage.PageOpen, 1);
        EXPECT_EQ(ws.capture.SessionStamp, "20120315_101530");
        EXPECT_EQ(ws.openPage.CurrentSlot, c.slot);
        EXPECT_EQ(view.controller.Text(1033), std::to_string(c.slot + 1));
        // The slot worked on last is the one the next start comes back to.
        ws.GoToSlot(2 - c.slot);
        ws.ShutDown();
        // The slot left current is 2 - c.slot, stored one higher. From slot 0 the session moves to
        // 2 and stores 3; from slot 1 it stays and stores 2.
        EXPECT_EQ(SettingsFile(home.File("vextrona.ini")).ReadInt("PREVIOUS", "SLOT", 0),
                  3 - c.slot);
    }
}

}  // namespace
