#include <gtest/gtest.h>

#include "camera/camera_types.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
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
        prompter.shown.clear();
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        dialogs.settingsRuns = 0;
        Workspace ws(Ports{.prompter = &prompter, .dialogs = &dialogs});
        ws.StartUp(&view);
        EXPECT_EQ(prompter.Ids(), c.messages) << c.captureType;
        EXPECT_EQ(dialogs.settingsRuns, c.settingsOpened ? 1 : 0) << c.captureType;
        EXPECT_FALSE(ws.CameraReady) << c.captureType;
        EXPECT_EQ(ws.CaptureEnabled, 0) << c.captureType;
        ws.ShutDown();
    }
}

TEST_F(CaptureFlowTest, OnlyTheTableValuesAreCameras) {
    EXPECT_EQ(FindCameraType(0), nullptr);
    EXPECT_EQ(FindCameraType(-1), nullptr);
    EXPECT_EQ(FindCameraType(13), nullptr);
    EXPECT_EQ(FindCameraType(12)->driver, CameraDriverKind::WatchedFolder);
    EXPECT_EQ(FindCameraType(1)->driver, CameraDriverKind::Canon);
    EXPECT_EQ(FindCameraType(7)->moduleFile, "Type0004.md3");
    EXPECT_EQ(CameraTypes().size(), 12u);
}

TEST_F(CaptureFlowTest, TakePhotoWithoutACameraShows135AndEnablesCaptureAgain) {
    Workspace ws(Ports{.prompter = &prompter});
    ws.ControllerWindow = &view.controller;
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
}

TEST_F(CaptureFlowTest, CameraLostDisablesCaptureAndShows172) {
    Workspace ws(Ports{.prompter = &prompter});
    ws.ControllerWindow = &view.controller;
    ws.CameraReady = true;
    ws.CaptureEnabled = 1;
    ws.CameraLost();
    EXPECT_FALSE(ws.CameraReady);
    EXPECT_EQ(ws.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    ASSERT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_EQ(prompter.shown[0].text,
              "カメラが切断されました\n接続し直してから本プログラムを再起動してください");
}

}  // namespace
