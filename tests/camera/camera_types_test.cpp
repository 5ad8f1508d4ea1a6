/*
 * Checks the upper end of the camera type list, where 11 and 12 each carry a label and a driver
 * kind, then starts a workspace whose settings name type 13, one past that end.
 */
#include "camera/camera_types.h"

#include <gtest/gtest.h>

#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

TEST(CameraTypesTest, TheCamerasOfLinuxFollowTheNikonModels) {
    struct Case {
        int value;
        std::string_view label;
        CameraDriverKind driver;
    };
    for (const Case& c : {Case{11, "USB カメラ (gphoto2)", CameraDriverKind::Gphoto},
                          Case{12, "フォルダー監視", CameraDriverKind::WatchedFolder}}) {
        const CameraType* type = FindCameraType(c.value);
        ASSERT_NE(type, nullptr) << c.value;
        EXPECT_EQ(type->label, c.label);
        EXPECT_EQ(type->driver, c.driver);
    }
    EXPECT_EQ(CameraTypes().back().value, 12);
    // A value past the last entry gives null, not the nearest type.
    EXPECT_EQ(FindCameraType(13), nullptr);
}

TEST(CameraTypesTest, TypeAboveTwelveCountsAsNoCameraAtStartUp) {
    const ProgramHome home;
    // The file has to be there before StartUp, which must accept it without a prompt or a polling
    // timer.
    home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=13\n");
    FakePrompter prompter;
    FakeView view;
    Workspace ws(Ports{&prompter});
    ws.StartUp(&view);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    ws.ShutDown();
}

}  // namespace
