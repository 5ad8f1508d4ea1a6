/*
 * Runs the workspace's Canon camera against a simulated SDK that logs the calls it gets, and
 * compares that log with the prompts, files, slots and capture state that follow. A test opens the
 * camera, causes something through TakePhoto or the simulator, then settles the camera's thread
 * and the window queue before it checks the result. NewCalls gives the calls since it was last
 * asked, so a bare call to it throws away the opening sequence. LiveRefs counts the SDK references
 * still held: 1 with the camera open and idle, 0 after closing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "camera/camera_fixture.h"
#include "camera/canon_sdk.h"
#include "camera/canon_sim.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/polling_prompter.h"

namespace {

namespace fs = std::filesystem;

using Calls = std::vector<std::string>;

// The order matters: both handlers are set before the session opens, and the two status calls
// bracket the capacity call. The first seven entries, up to state_handler, also serve as the
// common start in the failed set-up test, so a call added among them shifts that slice.
const Calls kOpening = {
    "initialize",
    "camera_list",
    "child_count",
    "child_at 0",
    "release list",
    "object_handler 0x200",
    "state_handler 0x300",
    "open_session",
    "set_property 0xB 0 4 0x2",
    "status 0 0",
    "capacity 2147483647 4096 1",
    "status 1 0",
    "set_property 0x100 0 4 0x130F0F",
};
// The third entry is a placeholder that DownloadOf replaces by index. The two releases at the end
// bring the reference count back to the camera alone.
const Calls kDownload = {"item_info",         "create_stream 1 2", "download 0",
                         "download_complete", "release item",      "release stream"};

// A started workspace with a page of three slots, the simulated Canon SDK and a folder of
// two photographs: a red landscape one and a blue portrait one.
class CanonDriverTest : public PageFixture {
  protected:
    // The camera's thread ends before the queue it posts to.
    ~CanonDriverTest() override { ws.CloseCamera(); }

    // The members are built before this body runs, so the simulator already has the folder's path
    // when the photographs are written into it.
    CanonDriverTest() {
        // Colours are 0x00BBGGRR, so 0x0000FF is red. The simulator delivers 1.jpg for the first
        // shot and 2.JPG for the second.
        Photo("1.jpg", 64, 48, 0x0000FF);
        Photo("2.JPG", 48, 64, 0xFF0000);
        ws.ports.dialogs = &dialogs;
        ws.ports.windowQueue = &windowQueue;
        ws.capture.CaptureFolder = home.File("capture");
        ws.capture.CaptureType = 1;
    }

    void Photo(const std::string& name, int width, int height, uint32_t colour) {
        PictureSurface photo;
        photo.Create(width, height, colour);
        ASSERT_TRUE(WritePictureFile(photos.File(name), photo, 90));
    }

    void OpenPage() {
        // Green placeholders differ from both photographs, and 32 by 24 has the shape of the
        // landscape one: 64 by 48 fits without a change of size, while 48 by 64 turns the slot to
        // 24 by 32.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            PictureSurface slot;
            slot.Create(32, 24, 0x00FF00);
            ASSERT_TRUE(WritePictureFile(site.File(name), slot, 90));
        }
        ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg><img src=c.jpg>\n"));
        // A fixed stamp makes the capture names predictable: the first slot's file is
        // 20120315_101530_0001.JPG.
        ws.capture.SessionStamp = "20120315_101530";
    }

    // The size of the picture in a file, or 0 x 0.
    std::pair<int, int> PictureSize(const std::string& path) {
        PictureSurface picture;
        if (!ReadPictureFile(path, picture)) return {0, 0};
        return {picture.width, picture.height};
    }

    // Download calls with the size of the photograph.
    static Calls DownloadOf(uintmax_t size) {
        Calls calls = kDownload;
        // The size is the byte length of the photograph's file, so 1234 bytes give "download
        // 1234".
        calls[2] = "download " + std::to_string(size);
        return calls;
    }

    std::string CaptureFile(int slot) const {
        // The zeros are a literal prefix, so slot is a single digit counted from 1, whereas
        // CurrentSlot counts from 0.
        return home.File("capture/20120315_101530_000" + std::to_string(slot) + ".JPG");
    }

    // Files in the capture folder.
    std::vector<std::string> CaptureFolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(home.File("capture"))) {
            // The slots' history folder beside the captures is none.
            if (!entry.is_regular_file()) continue;
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // One tick of the polling timer, and what it set off.
    void Tick() {
        // Polling alone is not enough: the download runs on the camera's thread and its result
        // comes back through the window queue.
        ws.PollCamera();
        SettleCamera(ws, windowQueue);
    }

    PumpedWindowQueue windowQueue;
    TempFolder photos;
    // Must stay below photos, since members are initialised in the order of declaration and this
    // one takes the folder's path.
    CanonSim sim{photos.Path()};
    FakeDialogs dialogs;
};

TEST_F(CanonDriverTest, OpensTheFirstCameraListedWithTheSettingsInOrder) {
    // Two cameras must give the same log as one: only child 0 is asked for, and the second is left
    // alone.
    for (int cameras : {1, 2}) {
        sim.SetCameras(cameras);
        ASSERT_TRUE(ws.InitCamera()) << cameras;
        EXPECT_TRUE(ws.capture.CameraReady);
        EXPECT_TRUE(view.timerRunning);
        EXPECT_EQ(sim.NewCalls(), kOpening) << cameras;
        EXPECT_EQ(sim.LiveRefs(), 1) << "only the camera is held";
        ws.CloseCamera();
        EXPECT_EQ(sim.NewCalls(), (Calls{"close_session", "release camera", "terminate"}));
        EXPECT_EQ(sim.LiveRefs(), 0);
        EXPECT_FALSE(view.timerRunning);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CanonDriverTest, NoCameraListedShows157) {
    sim.SetCameras(0);
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{157});
    // The list is released and the SDK terminated although no camera was opened, and no handler is
    // set.
    EXPECT_EQ(sim.NewCalls(),
              (Calls{"initialize", "camera_list", "child_count", "release list", "terminate"}));
    EXPECT_EQ(sim.LiveRefs(), 0);
}

TEST_F(CanonDriverTest, WithoutAnSdkTheOpeningFailsSilently) {
    unsetenv("VEXTRONA_CANON_SDK");
    // Unlike an empty camera list, which shows 157, a missing SDK gives no message.
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(sim.Calls().empty());
}

TEST_F(CanonDriverTest, FailingSavingFormatShows134AndTheCameraIsReady) {
    // Image quality is the last step of the opening, and its failure is only reported: the session
    // stays open and the camera can be used.
    sim.FailProperty(canon::kPropertyImageQuality);
    EXPECT_TRUE(ws.InitCamera());
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{134});
}

TEST_F(CanonDriverTest, FailingSessionSetUpLeavesTheCameraUnreadyWithoutAMessage) {
    // The save-to property comes right after open_session, and its failure ends the opening,
    // unlike that of the image quality.
    sim.FailProperty(canon::kPropertySaveTo);
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_TRUE(prompter.shown.empty());
    const Calls calls = sim.NewCalls();
    EXPECT_EQ(calls.back(), "terminate") << "nothing after the failing property";
    EXPECT_EQ(calls[calls.size() - 2], "release camera");
    EXPECT_EQ(sim.LiveRefs(), 0);
}

TEST_F(CanonDriverTest, AFailedSetUpStepLeavesTheControlsUnlocked) {
    const Calls saveTo = {"open_session", "set_property 0xB 0 4 0x2"};
    // Once status 0 has locked the controls, status 1 must follow even when the capacity call
    // between them fails. A failing save-to property comes before the lock, so its list has no
    // status call.
    const Calls capacity = {"open_session", "set_property 0xB 0 4 0x2", "status 0 0",
                            "capacity 2147483647 4096 1", "status 1 0"};
    struct Case {
        const char* step;
        void (*fail)(CanonSim& sim);
        Calls session;
    };
    const Case cases[] = {
        {"save-to property", [](CanonSim& sdk) { sdk.FailProperty(canon::kPropertySaveTo); },
         saveTo},
        {"capacity", [](CanonSim& sdk) { sdk.FailCapacity(); }, capacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A simulator for each case starts with an empty log and carries one fault; the driver's
        // calls land in it and not in the fixture's own.
        CanonSim failing(photos.Path());
        c.fail(failing);
        EXPECT_FALSE(ws.InitCamera());
        EXPECT_FALSE(ws.capture.CameraReady);
        EXPECT_TRUE(prompter.shown.empty());
        // Seven common calls, the case's own and three for closing: 7 + 2 + 3 = 12 for the save-to
        // property, 7 + 5 + 3 = 15 for the capacity.
        Calls expected(kOpening.begin(), kOpening.begin() + 7);
        expected.insert(expected.end(), c.session.begin(), c.session.end());
        expected.insert(expected.end(), {"close_session", "release camera", "terminate"});
        EXPECT_EQ(failing.Calls(), expected);
        EXPECT_EQ(failing.LiveRefs(), 0);
    }
}

TEST_F(CanonDriverTest, ACameraLostWhileItsShotFailsKeepsCaptureOff) {
    PollingPrompter polling(ws);
    ws.ports.prompter = &polling;
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    // The camera is pulled out; its state event comes while the failed shot's box is up.
    sim.Unplug();
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    SettleCamera(ws, windowQueue);
    // The loss, 172, is listed ahead of the failed shot, 135, because it is dealt with while the
    // box for the shot is still open.
    EXPECT_EQ(polling.Ids(), (std::vector<int>{172, 135}));
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    // A change of slot turns capture on again after a shot without a photograph, but not while the
    // camera is not ready.
    ws.NextSlot();
    EXPECT_EQ(ws.capture.CaptureEnabled, 0) << "lost until reconnected";
    // The polling prompter is local to this test, so the fixture's own goes back before the
    // destructor closes the camera.
    ws.ports.prompter = &prompter;
}

TEST_F(CanonDriverTest, CapturedPhotographsFillTheSlotsOneAfterAnother) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    ASSERT_EQ(ws.capture.CaptureEnabled, 1);
    sim.NewCalls();

    ASSERT_TRUE(ws.TakePhoto());
    // Settling without a poll sends the command but leaves the photograph's event pending, which
    // separates the two stages; the Tick below fetches it.
    SettleCamera(ws, windowQueue);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    EXPECT_EQ(sim.NewCalls(), Calls{"command 0 0"});
    EXPECT_EQ(sim.PendingEvents(), 1) << "the photograph arrives later";

    Tick();
    EXPECT_EQ(sim.NewCalls(), DownloadOf(fs::file_size(photos.File("1.jpg"))));
    EXPECT_EQ(fs::file_size(CaptureFile(1)), fs::file_size(photos.File("1.jpg")));
    EXPECT_EQ(PictureSize(site.File("a.jpg")), std::make_pair(32, 24));
    // Slot index 1 is b.jpg, whose capture carries the number 2.
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));

    // The camera's own shutter button: the portrait photograph turns slot 2 upright.
    sim.PressShutter();
    Tick();
    EXPECT_EQ(PictureSize(site.File("b.jpg")), std::make_pair(24, 32));
    EXPECT_TRUE(fs::exists(CaptureFile(2)));
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(CaptureFolderFiles(),
              (std::vector<std::string>{"20120315_101530_0001.JPG", "20120315_101530_0002.JPG"}));
    EXPECT_EQ(sim.LiveRefs(), 1);
}

// The red of the middle of the view.
int ViewRed(const Workspace& ws) {
    // Rows hold blue, green and red bytes, hence the + 2: at a width of 32 the red of the middle
    // pixel is byte 16 * 3 + 2 = 50.
    const PictureSurface& shown = ws.display.Display;
    return shown.RowFromTop(shown.height / 2)[shown.width / 2 * 3 + 2];
}

TEST_F(CanonDriverTest, WithContinuousShootingTheShotStaysInViewBeforeTheNextSlotShows) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    ASSERT_EQ(ws.display.ShowShotMs, 1500);

    // The red photograph goes into slot 1; the next slot is current at once, with capture on,
    // while the view keeps the photograph.
    ASSERT_TRUE(ws.TakePhoto());
    Tick();
    // The slot being filled and the slot in view part here: CurrentSlot is already 1 while
    // HeldShotSlot is still 0.
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_EQ(view.shotTimers, std::vector<int>{1500});
    EXPECT_EQ(ws.display.HeldShotSlot, 0);
    // Red is near 255 in the photograph and near 0 in the green placeholder; the limits of 200 and
    // 50 leave room for JPEG loss.
    EXPECT_GT(ViewRed(ws), 200);
    EXPECT_TRUE(ws.SlotMarkOf(0).inView);
    EXPECT_FALSE(ws.SlotMarkOf(1).inView);

    // A shot taken meanwhile goes into the current slot, not over the one in view, and is
    // held in its place.
    sim.PressShutter();
    Tick();
    EXPECT_EQ(PictureSize(site.File("a.jpg")), std::make_pair(32, 24));
    EXPECT_EQ(PictureSize(site.File("b.jpg")), std::make_pair(24, 32));
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
    EXPECT_EQ(ws.display.HeldShotSlot, 1);
    EXPECT_EQ(view.shotTimers, (std::vector<int>{1500, 1500}));

    // The time runs out: the view shows the green placeholder of slot 3.
    ws.ShotShown();
    EXPECT_EQ(ws.display.HeldShotSlot, -1);
    EXPECT_LT(ViewRed(ws), 50);
    EXPECT_FALSE(ws.SlotMarkOf(1).inView);

    // A step to another slot ends a hold at once; 0 moves the view on with the slot.
    ws.GoToSlot(0);
    ws.display.ShowShotMs = 0;
    ASSERT_TRUE(ws.TakePhoto());
    Tick();
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(ws.display.HeldShotSlot, -1);
    // Still the two timers from before: a time of 0 starts none.
    EXPECT_EQ(view.shotTimers.size(), 2u);
    // The copy has to be taken before the view is fitted again; had the view still held the shot,
    // fitting slot 2 would change the pixels.
    const PictureSurface shown = ws.display.Display;
    ws.FitSlotToDisplay();
    EXPECT_EQ(shown.pixels, ws.display.Display.pixels) << "the view shows slot 2 already";
}

TEST_F(CanonDriverTest, PhotographWithNoPageOpenIsStoredAndNotImported) {
    ws.capture.SessionStamp = "20120315_101530";
    ASSERT_TRUE(ws.InitCamera());
    sim.PressShutter();
    Tick();
    // With no page the number still comes from the current slot, index 0, so the file ends in
    // 0001.
    EXPECT_EQ(fs::file_size(CaptureFile(1)), fs::file_size(photos.File("1.jpg")));
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CanonDriverTest, OtherObjectEventsOnlyReleaseTheirReference) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    sim.NewCalls();
    for (uint32_t event : {0x201u, 0x204u, 0x209u}) sim.AnnounceEvent(event);
    Tick();
    // Each event hands over a reference even when its item is not wanted; without these releases
    // the count would be 4 instead of 1.
    EXPECT_EQ(sim.NewCalls(), (Calls{"release item", "release item", "release item"}));
    EXPECT_EQ(sim.LiveRefs(), 1);
    EXPECT_TRUE(CaptureFolderFiles().empty());
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
}

TEST_F(CanonDriverTest, FailedDownloadShows136AndKeepsTheEarlierCapture) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    // This is the very name the new capture would take, so a download written straight over it
    // would show.
    home.Write("capture/20120315_101530_0001.JPG", "earlier capture");
    const std::string slotBefore = site.Read("a.jpg");
    sim.FailDownload();
    ASSERT_TRUE(ws.TakePhoto());
    Tick();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{136});
    EXPECT_EQ(home.Read("capture/20120315_101530_0001.JPG"), "earlier capture");
    EXPECT_EQ(CaptureFolderFiles(), std::vector<std::string>{"20120315_101530_0001.JPG"})
        << "no temporary file is left";
    EXPECT_EQ(site.Read("a.jpg"), slotBefore);
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1) << "the next shot can follow";
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
    EXPECT_EQ(sim.LiveRefs(), 1) << "item and stream released";
}

TEST_F(CanonDriverTest, UnwritableCaptureFolderShows136) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    // Changed after the opening, so only the storing of the photograph fails; it gives the same
    // 136 as a failed download, and item and stream are released here too.
    ws.capture.CaptureFolder = home.File("no such folder");
    sim.PressShutter();
    Tick();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{136});
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_EQ(sim.LiveRefs(), 1);
}

TEST_F(CanonDriverTest, RejectedTakePictureShows135AndEnablesCaptureAgain) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    sim.RejectTakePicture();
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    // The refusal is handled only here. No photograph will follow a refused command, so the
    // refusal itself has to turn capture back on.
    SettleCamera(ws, windowQueue);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
}

TEST_F(CanonDriverTest, PhotographThatNeverComesLeavesCaptureDisabled) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    sim.NeverProduce();
    EXPECT_TRUE(ws.TakePhoto());
    // The command was accepted but no object event comes, so this poll finds nothing that would
    // turn capture on again.
    Tick();
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_TRUE(prompter.shown.empty());
    ws.NextSlot();
    EXPECT_EQ(ws.capture.CaptureEnabled, 1) << "a change of slot brings the controller up to date";
}

TEST_F(CanonDriverTest, UnpluggedCameraIsReconnectedByChoosingCanonAgain) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    ws.UpdateController();
    sim.NewCalls();
    sim.Unplug();
    Tick();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    EXPECT_EQ(sim.NewCalls(), (Calls{"close_session", "release camera"}))
        << "the SDK stays initialised";

    sim.SetCameras(1);
    FakeControls settings;
    ws.LoadSettingsDialog(settings);
    // The loss leaves the chosen type at 1, so applying the dialog unchanged is enough to
    // reconnect.
    ASSERT_TRUE(settings.Checked(control::kCameraNone + 1));
    ws.ApplySettings(settings);
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
    const Calls calls = sim.NewCalls();
    // Taking front() of an empty list is undefined, so the test stops here if nothing was called.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "terminate") << "the lost camera's driver is replaced";
    EXPECT_EQ(Calls(calls.begin() + 1, calls.end()), kOpening);
    // The default of -9 is no camera type, so 1 can only have come from the settings file.
    EXPECT_EQ(ws.Settings().ReadInt("CAPTURE", "CAPTURE_TYPE", -9), 1);
}

TEST_F(CanonDriverTest, LeavingCanonTerminatesTheSdkAndComingBackInitialisesItAgain) {
    OpenPage();
    ASSERT_TRUE(ws.InitCamera());
    sim.NewCalls();
    struct Step {
        int button;
        Calls calls;
        bool ready;
    };
    // Canon is left twice, for another type and for none, and each time the whole closing sequence
    // must run; the step between proves that a terminated SDK can be opened afresh.
    const Step steps[] = {
        {2, {"close_session", "release camera", "terminate"}, false},
        {1, kOpening, true},
        {0, {"close_session", "release camera", "terminate"}, false},
    };
    for (const Step& step : steps) {
        FakeControls settings;
        ws.LoadSettingsDialog(settings);
        // CaptureType still holds the old choice here; its button is cleared first so that just
        // one is checked when the settings are applied.
        settings.SetChecked(control::kCameraNone + ws.capture.CaptureType, false);
        settings.SetChecked(control::kCameraNone + step.button, true);
        ws.ApplySettings(settings);
        EXPECT_EQ(sim.NewCalls(), step.calls) << step.button;
        EXPECT_EQ(ws.capture.CameraReady, step.ready) << step.button;
        EXPECT_EQ(ws.capture.CaptureEnabled, step.ready ? 1 : 0) << step.button;
        EXPECT_EQ(view.timerRunning, step.ready) << step.button;
    }
    EXPECT_EQ(ws.capture.CaptureType, 0);
    EXPECT_EQ(sim.LiveRefs(), 0);
}

TEST_F(CanonDriverTest, ClosingTwiceAndShuttingDownAreSafe) {
    ASSERT_TRUE(ws.InitCamera());
    sim.NewCalls();
    ws.CloseCamera();
    ws.CloseCamera();
    // Two closings leave one set of calls, so the second finds nothing to close.
    EXPECT_EQ(sim.NewCalls(), (Calls{"close_session", "release camera", "terminate"}));
    // A late report of a loss after closing must not reach the SDK either; the fixture's
    // destructor then closes once more.
    ws.CameraLost();
    ws.CloseCamera();
    EXPECT_TRUE(sim.NewCalls().empty());
}

}  // namespace
