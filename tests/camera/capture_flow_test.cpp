/*
 * Checks what the workspace does with its camera at the edges: the questions at start-up, the
 * camera table, a shot without a camera, a lost camera and a photograph of no bytes. The plain
 * fixture supplies fakes, and the tests that need a Workspace build it on them; the second fixture
 * has a loaded page and a window queue. There a shot goes through TakePhoto and is brought in by
 * Tick, which polls and then settles the queue.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "camera/camera_fixture.h"
#include "camera/camera_types.h"
#include "camera/canon_sim.h"
#include "nikon_sim_control.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/fake_sleeper.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

class CaptureFlowTest : public ::testing::Test {
  protected:
    ProgramHome home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    FakeView view;
};

TEST_F(CaptureFlowTest, CameraStepOfStartUp) {
    using A = MessageAnswer;
    // The answers are handed to the prompter in the order of the questions. For -1 there are two,
    // 169 and then 164, and the settings open on a Yes to the second; type 1 asks 133 alone.
    struct Case {
        int captureType;
        std::vector<A> answers;
        std::vector<int> messages;
        bool settingsOpened;
    };
    // Without VEXTRONA_CANON_SDK the Canon camera cannot be initialised.
    const Case cases[] = {
        {-1, {A::No, A::Yes}, {169, 164}, true},
        {-1, {A::No, A::No}, {169, 164}, false},
        {0, {}, {}, false},
        {1, {A::Yes}, {133}, true},
        {1, {A::No}, {133}, false},
        {13, {}, {}, false},
        {12345, {}, {}, false},
    };
    for (const Case& c : cases) {
        home.Write("vextrona.ini",
                   "[CAPTURE]\nCAPTURE_TYPE=" + std::to_string(c.captureType) + "\n");
        // The fakes outlive the loop, so what an earlier case left in them has to go before the
        // next workspace starts.
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        dialogs.settingsRuns = 0;
        Workspace ws(Ports{.prompter = &prompter, .dialogs = &dialogs});
        ws.StartUp(&view);
        EXPECT_EQ(prompter.Ids(), c.messages) << c.captureType;
        EXPECT_EQ(dialogs.settingsRuns, c.settingsOpened ? 1 : 0) << c.captureType;
        EXPECT_FALSE(ws.capture.CameraReady) << c.captureType;
        EXPECT_EQ(ws.capture.CaptureEnabled, 0) << c.captureType;
        ws.ShutDown();
    }
}

TEST_F(CaptureFlowTest, OnlyTheTableValuesAreCameras) {
    EXPECT_EQ(FindCameraType(0), nullptr);
    EXPECT_EQ(FindCameraType(-1), nullptr);
    EXPECT_EQ(FindCameraType(13), nullptr);
    EXPECT_EQ(FindCameraType(12)->driver, CameraDriverKind::WatchedFolder);
    EXPECT_EQ(FindCameraType(1)->driver, CameraDriverKind::Canon);
    // Type 7 shares no number with its module file: the name has to come from the table and cannot
    // be built from the type.
    EXPECT_EQ(FindCameraType(7)->moduleFile, "Type0004.md3");
    EXPECT_EQ(CameraTypes().size(), 12u);
}

TEST_F(CaptureFlowTest, TakePhotoWithoutACameraShows135AndEnablesCaptureAgain) {
    Workspace ws(Ports{.prompter = &prompter});
    // StartUp is not run here, so the controller window is attached by hand; the button's state
    // can then be read from the fake view.
    ws.controller.ControllerWindow = &view.controller;
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
}

TEST_F(CaptureFlowTest, CameraLostDisablesCaptureAndShows172) {
    Workspace ws(Ports{.prompter = &prompter});
    ws.controller.ControllerWindow = &view.controller;
    ws.capture.CameraReady = true;
    ws.capture.CaptureEnabled = 1;
    ws.CameraLost();
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    ASSERT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_EQ(prompter.shown[0].text,
              "カメラが切断されました\n接続し直してから本プログラムを再起動してください");
}

// A page of three slots, each with a picture and an earlier capture, and a folder whose
// first photograph is empty and whose second is a real one.
class EmptyDeliveryTest : public PageFixture {
  protected:
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not allow. The green slots differ from the photograph in size and colour.
    EmptyDeliveryTest() {
        photos.Write("0.jpg", "");
        PictureSurface photo;
        photo.Create(64, 48, 0x2040c0);
        EXPECT_TRUE(WritePictureFile(photos.File("1.jpg"), photo, 90));
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            PictureSurface slot;
            slot.Create(32, 24, 0x00ff00);
            EXPECT_TRUE(WritePictureFile(site.File(name), slot, 90));
        }
        EXPECT_TRUE(Load("<img src=a.jpg><img src=b.jpg><img src=c.jpg>\n"));
        ws.ports.sleeper = &sleeper;
        ws.ports.windowQueue = &windowQueue;
        std::filesystem::create_directories(home.File("nikon"));
    }
    // The camera's thread ends before the queue it posts to.
    ~EmptyDeliveryTest() override { ws.CloseCamera(); }

    // One tick of the polling timer, and what it set off.
    void Tick() {
        ws.PollCamera();
        SettleCamera(ws, windowQueue);
    }

    // The workspace of the base class holds pointers to the queue and the sleeper, and it is
    // destroyed after them.
    PumpedWindowQueue windowQueue;
    TempFolder photos;
    FakeSleeper sleeper;
};

TEST_F(EmptyDeliveryTest, APhotographWithoutAByteIsAFailedShotAndReplacesNothing) {
    struct Case {
        const char* camera;
        int captureType;
        bool rows;
        std::vector<int> messages;
    };
    const Case cases[] = {
        {"Canon item of size 0", 1, false, {136}},
        {"Nikon file of total 0", 2, false, {135}},
        {"Nikon rows of total 0", 3, true, {135}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        // A new simulator in each round, for the Nikon rows too, starts from a reset state; it
        // goes at the end of the round, after CloseCamera.
        const CanonSim canon(photos.Path());
        void* nikon = nullptr;
        NikonSimControl* nikonSim = nullptr;
        // The simulator is copied under the module name from the camera table. dlopen of a file
        // already loaded gives the same library, so flags set through nikonSim reach the one the
        // driver uses. copy_file refuses an existing target, so the two Nikon rows need types with
        // different module files.
        if (c.captureType != 1) {
            const std::string module =
                home.File("nikon/" + std::string(FindCameraType(c.captureType)->moduleFile));
            std::filesystem::copy_file(VEXTRONA_NIKON_SIM, module);
            nikon = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(nikon, nullptr) << dlerror();
            const auto control =
                reinterpret_cast<NikonSimControlFunction>(dlsym(nikon, kNikonSimControlName));
            nikonSim = control();
            nikonSim->deliverRows = c.rows ? 1 : 0;
        }
        ws.capture.CaptureType = c.captureType;
        ws.controller.AutoForward = 1;
        ws.openPage.CurrentSlot = 0;
        const std::string captureName =
            "capture/" + std::filesystem::path(ws.CaptureFileName()).filename().string();
        // The session's own earlier shot of the slot.
        home.Write(captureName, "earlier capture");
        ws.session.SessionStampOwned = true;
        const std::string slot = site.Read("a.jpg");
        ASSERT_TRUE(ws.InitCamera());
        ws.UpdateController();
        prompter.shown.clear();

        // The return value is left aside: the Canon row ends in 136 and the Nikon rows in 135, and
        // the checks below judge the outcome.
        ws.TakePhoto();
        Tick();
        EXPECT_EQ(prompter.Ids(), c.messages);
        EXPECT_EQ(home.Read(captureName), "earlier capture");
        EXPECT_TRUE(site.Read("a.jpg") == slot);
        EXPECT_EQ(ws.openPage.CurrentSlot, 0);
        EXPECT_EQ(ws.capture.CaptureEnabled, 1);
        EXPECT_TRUE(view.controller.Enabled(control::kCapture));

        // The next photograph is a real one, delivered as a file, and takes the slot.
        if (nikonSim != nullptr) nikonSim->deliverRows = 0;
        prompter.shown.clear();
        EXPECT_TRUE(ws.TakePhoto());
        Tick();
        EXPECT_TRUE(prompter.shown.empty());
        // AutoForward is on, so a stored picture moves the page from slot 0 to 1, while the failed
        // shot above had to leave it at 0.
        EXPECT_EQ(ws.openPage.CurrentSlot, 1);
        EXPECT_TRUE(home.Read(captureName) == photos.Read("1.jpg"));
        ws.CloseCamera();
        if (nikon != nullptr) dlclose(nikon);
    }
}

}  // namespace
