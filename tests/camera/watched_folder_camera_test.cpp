#include "camera/watched_folder_camera.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/file_system.h"
#include "camera/camera_fixture.h"
#include "support/fake_dialogs.h"
#include "support/fake_edit_windows.h"
#include "support/photo_formats.h"
#include "support/time_limit.h"

namespace {

namespace fs = std::filesystem;

// A watched folder filled with real files by the test, as another program would.
class WatchedFolderTest : public CameraFixture {
  protected:
    // The folder setting has to be in place before a test calls InitCamera, which looks it up at
    // that moment.
    explicit WatchedFolderTest(int slots = 3) : CameraFixture(12, slots) {
        WriteSettings("WATCH_DIR=" + watch.Path() + "\n");
    }

    // A photograph of red `red` made elsewhere, whose bytes the test then delivers.
    std::string PhotoBytes(int red) {
        // Made outside the watched folder, so that encoding the picture is not itself an arrival.
        // The same file is overwritten on each call.
        const std::string path = site.File("made.jpg");
        WritePhoto(path, red);
        return site.Read("made.jpg");
    }
    void Drop(const std::string& name, int red) { watch.Write(name, PhotoBytes(red)); }
    // The latest status line, or an empty text when none has been shown.
    std::string Status() const {
        return view.statusLines.empty() ? std::string() : view.statusLines.back();
    }

    TempFolder watch;
};

TEST_F(WatchedFolderTest, FilesAlreadyThereAreNoPhotographsAndOtherFilesAreIgnored) {
    Drop("before.jpg", 50);
    ASSERT_TRUE(ws.InitCamera());
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(view.timerPeriodMs, kWatchPollPeriodMs);
    watch.Write("notes.txt", "not a photograph");
    watch.Write("IMG_0001.XMP", PhotoBytes(60));
    // JPEG bytes under a name without any extension are not taken for a JPEG file.
    for (const char* name : {"JPG", "jpeg", "IMG_0002"}) watch.Write(name, PhotoBytes(60));
    fs::create_directory(watch.File("folder.jpg"));
    Poll(5);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[0]));
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, FileWrittenInTwoHalvesIsTakenOnceWhenComplete) {
    ASSERT_TRUE(ws.InitCamera());
    const std::string bytes = PhotoBytes(100);
    FILE* file = std::fopen(watch.File("shot.jpg").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
    std::fflush(file);
    Poll(3);
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    std::fwrite(bytes.data() + bytes.size() / 2, 1, bytes.size() - bytes.size() / 2, file);
    std::fclose(file);
    Poll(5);
    EXPECT_EQ(SlotRed(0), 100);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[1]));
    EXPECT_EQ(watch.Read("shot.jpg"), bytes);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, FileRenamedOrMovedIntoTheFolderIsAPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    watch.Write("upload.part", PhotoBytes(70));
    fs::rename(watch.File("upload.part"), watch.File("upload.JPG"));
    Poll(2);
    site.Write("outside.jpeg", PhotoBytes(80));
    fs::rename(site.File("outside.jpeg"), watch.File("moved.jpeg"));
    Poll(2);
    EXPECT_EQ(SlotRed(0), 70);
    EXPECT_EQ(SlotRed(1), 80);
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
}

class WatchedFolderBurstTest : public WatchedFolderTest {
  protected:
    WatchedFolderBurstTest() : WatchedFolderTest(20) {}
};

TEST_F(WatchedFolderBurstTest, TwentyFilesAtOnceFillTwentySlotsInTheOrderTheyCompleted) {
    ASSERT_TRUE(ws.InitCamera());
    // Names against their order, so that only the order of completion can be followed.
    for (int i = 0; i < 20; ++i) Drop("z" + std::to_string(100 - i) + ".jpg", 10 + 10 * i);
    Poll(25);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SlotRed(i), 10 + 10 * i) << "slot " << i + 1;
    EXPECT_EQ(ws.openPage.CurrentSlot, 19);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, DamagedJpegIsSkippedWithAStatusLineAndTheNextOneIsTaken) {
    ASSERT_TRUE(ws.InitCamera());
    const std::string bytes = PhotoBytes(90);
    watch.Write("broken.jpg", bytes.substr(0, bytes.size() - 40));
    Drop("good.jpg", 120);
    Poll(4);
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_FALSE(view.statusLines.empty());
    EXPECT_NE(view.statusLines.front().find("[broken.jpg]"), std::string::npos);
    EXPECT_EQ(SlotRed(0), 120);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
}

TEST_F(WatchedFolderTest, PhotographsOfEveryFormatAreTakenAndReadByTheirContent) {
    ASSERT_TRUE(ws.InitCamera());
    PictureSurface grey;
    grey.Create(64, 48, 0x00505050);
    const std::string preview = PhotoBytes(150);
    watch.Write("a.png", PngPhoto(grey, {}));
    Poll(3);
    // A RAW file waits a moment for a JPEG of the same shot.
    watch.Write("b.NEF", DngPhoto(64, 48, preview, 64, 48, 1));
    Poll(kWatchQuietStepsForJpeg + 2);
    // A JPEG file named .tif by a careless program is read as the JPEG it is.
    watch.Write("c.tif", PhotoBytes(200));
    Poll(3);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SlotRed(0), 80);
    EXPECT_EQ(SlotRed(1), 150);
    EXPECT_EQ(SlotRed(2), 200);
    EXPECT_EQ(watch.Read("b.NEF"), DngPhoto(64, 48, preview, 64, 48, 1));
    // Each capture file keeps its photograph's bytes and the extension of its format.
    const std::string first = CaptureFile(1);
    const std::string stem = first.substr(0, first.size() - 9);
    EXPECT_TRUE(fs::exists(stem + "_0001.PNG"));
    EXPECT_TRUE(fs::exists(stem + "_0002.NEF"));
    EXPECT_TRUE(fs::exists(stem + "_0003.JPG"));
}

TEST_F(WatchedFolderTest, OfARawAndJpegPairOnlyTheJpegIsTaken) {
    ASSERT_TRUE(ws.InitCamera());
    const std::string raw = DngPhoto(64, 48, PhotoBytes(150), 64, 48, 1);
    // The RAW file first, as cameras write them, then its JPEG a few ticks later.
    watch.Write("IMG_0007.NEF", raw);
    Poll(3);
    Drop("IMG_0007.JPG", 60);
    Poll(kWatchQuietStepsForJpeg + 2);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SlotRed(0), 60);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[1]));
    EXPECT_EQ(watch.Read("IMG_0007.NEF"), raw) << "the RAW file stays in the folder";
}

TEST_F(WatchedFolderTest, PhotographsBeyondTheFilledLastSlotStayInTheFolderAndAreCounted) {
    ASSERT_TRUE(ws.InitCamera());
    for (int i = 1; i <= 5; ++i) Drop("p" + std::to_string(i) + ".jpg", 30 * i);
    const std::string fourth = watch.Read("p4.jpg");
    Poll(8);
    EXPECT_EQ(SlotRed(0), 30);
    EXPECT_EQ(SlotRed(1), 60);
    EXPECT_EQ(SlotRed(2), 90);
    EXPECT_FALSE(fs::exists(CaptureFile(4)));
    EXPECT_EQ(watch.Read("p4.jpg"), fourth);
    EXPECT_TRUE(fs::exists(watch.File("p5.jpg")));
    EXPECT_NE(Status().find("写真 2 枚"), std::string::npos) << Status();
    EXPECT_TRUE(prompter.shown.empty());
    // Going back to a slot ends the refusal: the next photograph replaces its picture.
    ws.openPage.CurrentSlot = 1;
    Poll(1);
    ws.openPage.CurrentSlot = 2;
    Drop("p6.jpg", 180);
    Poll(2);
    EXPECT_EQ(SlotRed(2), 180);
}

TEST_F(WatchedFolderTest, FolderRemovedWhileWatchedLosesTheCamera) {
    ASSERT_TRUE(ws.InitCamera());
    fs::remove_all(watch.Path());
    Poll(2);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    ws.CloseCamera();
}

TEST_F(WatchedFolderTest, MissingFolderAtOpenSaysSoAndIsNotReady) {
    for (const std::string& setting : {watch.File("missing"), std::string()}) {
        SCOPED_TRACE(setting);
        WriteSettings("WATCH_DIR=" + setting + "\n");
        prompter.shown.clear();
        EXPECT_FALSE(ws.InitCamera());
        EXPECT_FALSE(ws.capture.CameraReady);
        EXPECT_FALSE(view.timerRunning);
        ASSERT_EQ(prompter.Ids(), std::vector<int>{195});
        EXPECT_NE(prompter.shown[0].text.find("[" + setting + "]"), std::string::npos);
    }
}

TEST_F(WatchedFolderTest, CaptureButtonWaitsForTheNextPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_NE(Status().find(watch.Path()), std::string::npos);
    Drop("shot.jpg", 40);
    Poll(2);
    EXPECT_EQ(SlotRed(0), 40);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(WatchedFolderTest, ItsOwnCaptureAndSlotFilesInTheWatchedFolderAreNoPhotographs) {
    ws.capture.CaptureFolder = watch.Path();
    ws.openPage.SlotPaths[0] = watch.File("slot1.jpg");
    ASSERT_TRUE(ws.InitCamera());
    Drop("shot.jpg", 60);
    Poll(10);
    EXPECT_EQ(RedStepOf(watch.File("slot1.jpg")), 60);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[1]));
}

// Photographs that arrive while an editing dialog is open on slot 1 of 5, whose capture an
// earlier photograph of red 40 is.
struct DialogCase {
    const char* name;
    bool trimming;
    bool continuous;
    // Capture file name after the stamp, and the red it holds.
    std::vector<std::pair<std::string, int>> captures;
    // Slots 1 to 5 afterwards (-1: no picture) and the current slot.
    std::vector<int> slotReds;
    // Counted from 0, unlike the slot numbers above: 3 is the fourth slot.
    int current;
};

// Googletest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name;
}

// The first photograph of the dialog replaces the red 40 under _0001, so three captures remain and
// not four. With continuous shooting the reds 60, 70 and 80 go to slots 1 to 3 and slot 4 becomes
// current. Without it the current slot stays 1, so the later captures need the suffixes -2 and -3
// and reach no slot.
const DialogCase kDialogCases[] = {
    {"TrimmingThenTheFollowingSlots",
     true,
     true,
     {{"_0001.JPG", 60}, {"_0002.JPG", 70}, {"_0003.JPG", 80}},
     {60, 70, 80, -1, -1},
     3},
    {"RetouchThenTheFollowingSlots",
     false,
     true,
     {{"_0001.JPG", 60}, {"_0002.JPG", 70}, {"_0003.JPG", 80}},
     {60, 70, 80, -1, -1},
     3},
    {"WithoutContinuousShootingTheLaterOnesStayCaptures",
     true,
     false,
     {{"_0001.JPG", 60}, {"_0001-2.JPG", 70}, {"_0001-3.JPG", 80}},
     {60, -1, -1, -1, -1},
     0},
};

class WatchedFolderDialogTest : public WatchedFolderTest,
                                public ::testing::WithParamInterface<DialogCase> {
  protected:
    WatchedFolderDialogTest() : WatchedFolderTest(5) { ws.ports.dialogs = &dialogs; }

    FakeDialogs dialogs;
    FakeTrimWindow trim;
    FakeRetouchWindow sliders;
};

TEST_P(WatchedFolderDialogTest, EachPhotographKeepsItsOwnCaptureAndWaitsForTheDialog) {
    const DialogCase& c = GetParam();
    ASSERT_TRUE(ws.InitCamera());
    Drop("first.jpg", 40);
    Poll(2);
    ws.PreviousSlot();
    ASSERT_EQ(ws.openPage.CurrentSlot, 0);
    ws.controller.AutoForward = c.continuous ? 1 : 0;
    const auto deliverThree = [this] {
        for (const int red : {60, 70, 80}) {
            Drop("during" + std::to_string(red) + ".jpg", red);
            Poll(2);
        }
        // Nothing goes into a slot while the dialog is open.
        EXPECT_EQ(SlotRed(0), 40);
        EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[1]));
    };
    if (c.trimming) {
        dialogs.trimming = [&](Workspace& w) {
            w.StartTrimming(trim);
            deliverThree();
            EXPECT_TRUE(w.FinishTrimming(true));
        };
        ws.OpenTrimming();
    } else {
        dialogs.retouch = [&](Workspace& w) {
            w.StartRetouch(sliders);
            deliverThree();
            w.FinishRetouch();
        };
        ws.OpenRetouch();
    }

    std::vector<std::string> captures;
    for (const auto& entry : fs::directory_iterator(ws.capture.CaptureFolder)) {
        // The slots' history folder beside the captures is none.
        if (!entry.is_regular_file()) continue;
        captures.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(captures.size(), c.captures.size());
    for (const auto& [name, red] : c.captures) {
        EXPECT_EQ(RedStepOf(ws.capture.CaptureFolder + "/" + ws.capture.SessionStamp + name), red)
            << name;
    }
    for (size_t slot = 0; slot < c.slotReds.size(); ++slot) {
        EXPECT_EQ(SlotRed(static_cast<int>(slot)), c.slotReds[slot]) << "slot " << slot + 1;
    }
    EXPECT_EQ(ws.openPage.CurrentSlot, c.current);
    EXPECT_TRUE(prompter.shown.empty());
}

std::string DialogCaseName(const ::testing::TestParamInfo<DialogCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WatchedFolderDialogTest, ::testing::ValuesIn(kDialogCases),
                         DialogCaseName);

// A second window of the program on the same home, with a page and a watched folder of its
// own.
class SecondWindow {
  public:
    SecondWindow(const ProgramHome& home, const FakeClock& clock, const std::string& page)
        : ws(Ports{.prompter = &prompter, .clock = &clock}) {
        ws.folders.TempFolder = temp.Path();
        ws.View = &view;
        ws.controller.ControllerWindow = &view.controller;
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
        ws.capture.CaptureType = 12;
        home.Write("vextrona.ini", "[CAPTURE]\nWATCH_DIR=" + watch.Path() + "\n");
        EXPECT_TRUE(ws.LoadPage(page, true));
        EXPECT_TRUE(ws.InitCamera());
    }

    void Shoot(const std::string& bytes) {
        watch.Write("shot.jpg", bytes);
        for (int i = 0; i < 2; ++i) ws.PollCamera();
    }

    // The workspace holds pointers to the prompter and the view, so it is declared last and
    // destroyed before them.
    TempFolder temp;
    TempFolder watch;
    FakePrompter prompter;
    FakeView view;
    Workspace ws;
};

TEST_F(WatchedFolderTest, TwoSessionsStartedInTheSameSecondKeepBothPhotographs) {
    const std::string firstPage = site.Write("a.htm", "<img src=a.jpg>\n");
    const std::string secondPage = site.Write("b.htm", "<img src=b.jpg>\n");
    ASSERT_TRUE(ws.LoadPage(firstPage, true));
    ASSERT_TRUE(ws.InitCamera());
    // Every shot of the first window goes into its one slot.
    ws.controller.AutoForward = 0;
    SecondWindow second(home, clock, secondPage);
    const std::string stamp = Workspace::MakeTimeStamp(clock.now);
    ASSERT_EQ(second.ws.capture.SessionStamp, stamp);
    const std::string red50 = PhotoBytes(50);
    const std::string red90 = PhotoBytes(90);

    Drop("shot.jpg", 50);
    Poll(2);
    second.Shoot(red90);
    // The second session's first capture found the stamp taken by the first one's.
    EXPECT_EQ(ws.capture.SessionStamp, stamp);
    EXPECT_EQ(second.ws.capture.SessionStamp, stamp + "-2");
    EXPECT_EQ(home.Read("capture/" + stamp + "_0001.JPG"), red50);
    EXPECT_EQ(home.Read("capture/" + stamp + "-2_0001.JPG"), red90);
    EXPECT_EQ(RedStepOf(site.File("a.jpg")), 50);
    EXPECT_EQ(RedStepOf(site.File("b.jpg")), 90);
    // The stored session is the second one, under the stamp it took.
    const SettingsFile settings(ws.folders.SettingsPath);
    EXPECT_EQ(settings.ReadText("PREVIOUS", "START_TIME", "", 260), stamp + "-2");
    EXPECT_EQ(settings.ReadText("PREVIOUS", "HTML_PATH", "", 260), secondPage);

    // Each session goes on in its own files.
    Drop("again.jpg", 120);
    Poll(2);
    EXPECT_EQ(RedStepOf(home.File("capture/" + stamp + "_0001.JPG")), 120);
    EXPECT_EQ(home.Read("capture/" + stamp + "-2_0001.JPG"), red90);
    EXPECT_EQ(FilesMatching(home.File("capture"), "", ""),
              (std::vector<std::string>{stamp + "-2_0001.JPG", stamp + "_0001.JPG"}));
    // Each stamp names the page whose photographs it holds.
    EXPECT_EQ(home.Read("capture/.pages/" + stamp + ".page"), firstPage);
    EXPECT_EQ(home.Read("capture/.pages/" + stamp + "-2.page"), secondPage);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(second.prompter.shown.empty());
}

TEST_F(WatchedFolderTest, NamedPipesArrivingInTheFolderAreNoPhotographs) {
    ASSERT_TRUE(ws.InitCamera());
    // One made elsewhere and moved in, one made in the folder and closed after writing.
    ASSERT_EQ(mkfifo(site.File("moved.jpg").c_str(), 0600), 0);
    fs::rename(site.File("moved.jpg"), watch.File("moved.jpg"));
    ASSERT_EQ(mkfifo(watch.File("written.jpg").c_str(), 0600), 0);
    const int writer = open(watch.File("written.jpg").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    close(writer);
    Drop("good.jpg", 120);
    // Reading a pipe would wait for a writer for ever, and the next photograph with it.
    EXPECT_TRUE(RunWithinSeconds(10, [&] {
        Poll(6);
        return SlotRed(0) == 120 && ws.openPage.CurrentSlot == 1 &&
               !fs::exists(ws.openPage.SlotPaths[1]) && prompter.shown.empty();
    }));
}

TEST_F(WatchedFolderTest, ALinkDroppedIntoTheFolderIsNoPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    // Another user's link to a photograph of this user's, outside the shared folder.
    const TempFolder privateFolder;
    const std::string privatePhoto = privateFolder.Write("private.jpg", PhotoBytes(200));
    fs::create_symlink(privatePhoto, site.File("link.jpg"));
    fs::rename(site.File("link.jpg"), watch.File("link.jpg"));
    fs::create_symlink(privatePhoto, watch.File("made-here.jpg"));
    Drop("good.jpg", 120);
    Poll(6);
    EXPECT_EQ(SlotRed(0), 120);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[1]));
    EXPECT_FALSE(fs::exists(CaptureFile(2)));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, AFailedStartOfAnotherCameraLeavesNoCameraReady) {
    ASSERT_TRUE(ws.InitCamera());
    // A Nikon type whose module is not in the program's folder.
    ws.capture.CaptureType = 2;
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CameraDriver, nullptr);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_FALSE(ws.TakePhoto());
    Drop("late.jpg", 90);
    ws.PollCamera();
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
}

}  // namespace
