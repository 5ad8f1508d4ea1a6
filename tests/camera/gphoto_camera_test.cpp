#include "camera/gphoto_camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "camera/camera_fixture.h"
#include "platform/scoped_environment.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_edit_windows.h"
#include "support/photo_formats.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kModel = "Vextrona Simulated Camera";

// The simulated camera library of sim/, loaded by libgphoto2 itself, on a disk: port whose
// folder is the camera's cable. Photographs 1 to 3 have the reds 50, 100 and 150.
class GphotoCameraTest : public CameraFixture {
  protected:
    GphotoCameraTest() : CameraFixture(11, 3) {
        for (int i = 1; i <= 3; ++i)
            WritePhoto(photos.File("photo" + std::to_string(i) + ".jpg"), 50 * i);
        WriteSettings(std::string("GPHOTO_MODEL=") + kModel + "\nGPHOTO_PORT=disk:" + cable.Path() +
                      "\n");
    }

    void Behave(const std::string& words) { cable.Write("vextrona-sim-camera.txt", words); }
    // The RAW file of the first shot: a DNG whose preview is a grey photograph of red `red`
    // (none when `red` is 0).
    void WriteRawShot(int red) {
        std::string preview;
        if (red > 0) {
            WritePhoto(site.File("preview.jpg"), red);
            preview = site.Read("preview.jpg");
        }
        photos.Write("photo1.dng",
                     DngPhoto(64, 48, preview, red > 0 ? 64 : 0, red > 0 ? 48 : 0, 1));
    }
    void PressShutterButton() { cable.Write("vextrona-sim-shutter", ""); }
    std::string Card() const { return cable.Read("vextrona-sim-card.txt"); }
    // The captures asked of the camera, one a line.
    std::string CameraCalls() const {
        return fs::exists(cable.File("vextrona-sim-calls.txt"))
                   ? cable.Read("vextrona-sim-calls.txt")
                   : std::string();
    }

    // Polls until a photograph has been imported or the camera is lost, at most `ticks`.
    void PollForPhotograph(int ticks = 20) {
        const int slot = ws.openPage.CurrentSlot;
        for (int i = 0; i < ticks && ws.openPage.CurrentSlot == slot && ws.capture.CameraReady;
             ++i) {
            ws.PollCamera();
            if (fs::exists(ws.openPage.SlotPaths[static_cast<size_t>(slot)])) return;
        }
    }

    TempFolder photos;
    TempFolder cable;
    ScopedEnvironment camlibs{"CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR};
    ScopedEnvironment simPhotos{"VEXTRONA_SIM_PHOTOS", photos.Path()};
};

// What a command prints, or nothing when it cannot be run.
std::string Output(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> block{};
    for (size_t read; (read = std::fread(block.data(), 1, block.size(), pipe)) > 0;) {
        output.append(block.data(), read);
    }
    pclose(pipe);
    return output;
}

TEST_F(GphotoCameraTest, DebiansGphoto2ToolListsTheSimulatedCameraAndCapturesFromIt) {
    if (std::system("command -v gphoto2 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Debian's gphoto2 is not installed";
    }
    EXPECT_NE(Output("gphoto2 --list-cameras").find(std::string("\"") + kModel + "\""),
              std::string::npos);
    const std::string saved = cable.File("from-the-tool.jpg");
    const std::string capture =
        Output(std::string("gphoto2 --camera '") + kModel + "' --port 'disk:" + cable.Path() +
               "' --capture-image-and-download --filename '" + saved + "'");
    EXPECT_EQ(RedStepOf(saved), 50) << capture;
    EXPECT_NE(capture.find("Deleting file /DCIM/100VEXTR/VEX_0001.JPG"), std::string::npos)
        << capture;
}

TEST_F(GphotoCameraTest, ShootsThreeIntoThreeSlotsAndLeavesNothingOnTheCard) {
    ASSERT_TRUE(ws.InitCamera());
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(view.timerPeriodMs, kGphotoPollPeriodMs);
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE(shot);
        ASSERT_TRUE(ws.TakePhoto());
        EXPECT_EQ(ws.capture.CaptureEnabled, 0);
        PollForPhotograph();
        EXPECT_EQ(SlotRed(shot), 50 * (shot + 1));
        EXPECT_EQ(RedStepOf(CaptureFile(shot + 1)), 50 * (shot + 1));
        EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    }
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
    EXPECT_EQ(Card(), "");
    EXPECT_TRUE(prompter.shown.empty());
    ws.CloseCamera();
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, ShotOfTheCamerasOwnShutterButtonIsTakenToo) {
    ASSERT_TRUE(ws.InitCamera());
    PressShutterButton();
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, ShotsDuringAnEditingDialogKeepTheirCapturesAndFillTheSlotsAfterIt) {
    FakeDialogs dialogs;
    FakeRetouchWindow sliders;
    ws.ports.dialogs = &dialogs;
    ASSERT_TRUE(ws.InitCamera());
    dialogs.retouch = [&](Workspace& w) {
        w.StartRetouch(sliders);
        for (int shot = 1; shot <= 3; ++shot) {
            PressShutterButton();
            for (int i = 0; i < 20 && !fs::exists(CaptureFile(shot)); ++i) w.PollCamera();
            // Each card copy goes only once its own capture file holds the photograph.
            EXPECT_EQ(RedStepOf(CaptureFile(shot)), 50 * shot);
            EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[static_cast<size_t>(shot - 1)]));
        }
        w.CancelRetouch();
    };
    ws.OpenRetouch();
    for (int shot = 1; shot <= 3; ++shot) {
        EXPECT_EQ(RedStepOf(CaptureFile(shot)), 50 * shot) << shot;
        EXPECT_EQ(SlotRed(shot - 1), 50 * shot) << shot;
    }
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
    EXPECT_EQ(Card(), "");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, OfARawAndJpegPairTheJpegIsTakenAndTheRawStaysOnTheCard) {
    Behave("raw+jpeg");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
    Poll(kGphotoQuietStepsForJpeg + 1);
    EXPECT_EQ(Card(), "VEX_0001.CR2\n");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, ARawFileAnnouncedAfterItsJpegStaysOnTheCardAndIsNoShot) {
    Behave("jpeg+raw");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    Poll(kGphotoQuietStepsForJpeg + 1);
    EXPECT_EQ(SlotRed(0), 50);
    EXPECT_EQ(RedStepOf(CaptureFile(1)), 50);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(CaptureFile(2)));
    EXPECT_EQ(Card(), "VEX_0001.CR2\n");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, AFileWithoutAnExtensionIsNoJpegAndStaysOnTheCard) {
    Behave("no-extension");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    Poll(kGphotoQuietStepsForJpeg + 2);
    ASSERT_EQ(prompter.Ids(), std::vector<int>{194});
    EXPECT_NE(prompter.shown[0].text.find("[JPG]"), std::string::npos);
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[0]));
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_EQ(Card(), "JPG\n");
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, APhotographThatCannotBeStoredStaysOnTheCard) {
    ws.capture.CaptureFolder = home.File("no such folder");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    Poll(3);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{136});
    EXPECT_EQ(Card(), "VEX_0001.JPG\n") << "the card holds the only copy";
    EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[0]));
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, RawOnlyShotIsImportedByTheJpegPreviewInside) {
    WriteRawShot(200);
    Behave("raw-only");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    Poll(kGphotoQuietStepsForJpeg + 2);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SlotRed(0), 200);
    std::string raw = CaptureFile(1);
    raw.replace(raw.size() - 4, 4, ".CR2");
    std::ifstream capture(raw, std::ios::binary);
    const std::string captured((std::istreambuf_iterator<char>(capture)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(captured, photos.Read("photo1.dng")) << "the capture file is the camera's RAW file";
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(Card(), "") << "the capture file holds the only copy";
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, RawOnlyShotThatCannotBeReadSaysWhyAndCaptureComesBack) {
    struct Case {
        const char* name;
        bool dngWithoutPreview;
        int message;
    };
    for (const Case& c :
         {Case{"DNG without a preview", true, 220}, Case{"RAW data no reader knows", false, 137}}) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        if (c.dngWithoutPreview) {
            WriteRawShot(0);
        } else {
            fs::remove(photos.File("photo1.dng"));
        }
        Behave("raw-only");
        ws.CloseCamera();
        ASSERT_TRUE(ws.InitCamera());
        ASSERT_TRUE(ws.TakePhoto());
        Poll(kGphotoQuietStepsForJpeg + 2);
        ASSERT_EQ(prompter.Ids(), std::vector<int>{c.message});
        EXPECT_FALSE(fs::exists(ws.openPage.SlotPaths[0]));
        EXPECT_EQ(ws.openPage.CurrentSlot, 0);
        EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    }
}

TEST_F(GphotoCameraTest, CameraThatCannotBeOpenedSaysWhyAndIsNotReady) {
    struct Case {
        std::string words;
        std::string settings;
        int message;
        std::string saying;
    };
    const std::string named =
        std::string("GPHOTO_MODEL=") + kModel + "\nGPHOTO_PORT=disk:" + cable.Path() + "\n";
    for (const Case& c :
         {Case{"absent", named, 191, "ポート[disk:" + cable.Path() + "]"},
          Case{"busy", named, 192, "他のプログラムが使用しています"},
          Case{"", "", 190, "見つかりません"},
          Case{"", "GPHOTO_MODEL=No Such Camera\nGPHOTO_PORT=usb:\n", 191, "[No Such Camera]"}}) {
        SCOPED_TRACE(c.message);
        Behave(c.words);
        WriteSettings(c.settings);
        prompter.shown.clear();
        EXPECT_FALSE(ws.InitCamera());
        EXPECT_FALSE(ws.capture.CameraReady);
        EXPECT_FALSE(view.timerRunning);
        ASSERT_EQ(prompter.Ids(), std::vector<int>{c.message});
        EXPECT_NE(prompter.shown[0].text.find(c.saying), std::string::npos)
            << prompter.shown[0].text;
    }
}

TEST_F(GphotoCameraTest, RejectedCaptureEnablesCaptureAgain) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("capture-fails");
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, UnpluggedInTheMiddleOfTheTransferIsLostAndDamagesNoPicture) {
    WritePhoto(ws.openPage.SlotPaths[0], 250);
    const std::string before = site.Read("slot1.jpg");
    ASSERT_TRUE(ws.InitCamera());
    Behave("unplug-in-transfer");
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_EQ(site.Read("slot1.jpg"), before);
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, CameraThatStopsAnsweringIsLostAfterAFewShortWaits) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("silent");
    int ticks = 0;
    while (ws.capture.CameraReady && ticks < 10) {
        ws.PollCamera();
        ++ticks;
    }
    EXPECT_EQ(ticks, kGphotoUnansweredSteps);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    // The lost camera is not asked again.
    ws.PollCamera();
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(CameraCalls(), "");
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, AnUnpluggedCameraIsNotAskedToShootAgain) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    ASSERT_EQ(SlotRed(0), 50);
    Behave("unplugged");
    Poll(kGphotoUnansweredSteps);
    ASSERT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(CameraCalls(), "trigger\n") << "only the shot before the camera was lost";
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    ws.CloseCamera();
}

TEST(GphotoDetectionTest, AnEmptyNameOrPortMatchesAnyDetectedCamera) {
    const std::vector<GphotoCameraEntry> detected = {{"Canon EOS 5D", "usb:001,004"},
                                                     {"Nikon D90", "usb:001,005"},
                                                     {"Canon EOS 5D", "usb:001,006"}};
    struct Case {
        std::string model;
        std::string port;
        std::optional<std::string> chosenPort;
    };
    const Case cases[] = {
        {"", "usb:001,005", "usb:001,005"},
        {"", "usb:001,006", "usb:001,006"},
        {"Canon EOS 5D", "", "usb:001,004"},
        {"Nikon D90", "", "usb:001,005"},
        {"", "", "usb:001,004"},
        {"Canon EOS 5D", "usb:001,006", "usb:001,006"},
        {"Nikon D90", "usb:001,004", std::nullopt},
        {"", "usb:002,001", std::nullopt},
        {"Sony Alpha", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " on " + c.port);
        const std::optional<GphotoCameraEntry> chosen =
            ChooseDetectedCamera(c.model, c.port, detected);
        ASSERT_EQ(chosen.has_value(), c.chosenPort.has_value());
        if (!chosen) continue;
        EXPECT_EQ(chosen->port, *c.chosenPort);
        if (!c.model.empty()) {
            EXPECT_EQ(chosen->model, c.model);
        }
    }
    EXPECT_FALSE(ChooseDetectedCamera("", "", {}).has_value());
}

TEST_F(GphotoCameraTest, PhotographWithoutAPageIsKeptAsTheCaptureFile) {
    ws.openPage.SlotCount = 0;
    ASSERT_TRUE(ws.InitCamera());
    PressShutterButton();
    Poll(3);
    EXPECT_EQ(RedStepOf(CaptureFile(1)), 50);
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, SettingsDialogOpensTheCameraTypedIntoIt) {
    WriteSettings("CAPTURE_TYPE=0\n");
    ws.capture.CaptureType = 0;
    FakeControls dialog;
    ws.LoadSettingsDialog(dialog);
    dialog.SetChecked(control::kCameraNone, false);
    dialog.SetChecked(control::kCameraGphoto, true);
    dialog.SetText(control::kGphotoModel, kModel);
    dialog.SetText(control::kGphotoPort, "disk:" + cable.Path());
    ws.ApplySettings(dialog);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    PressShutterButton();
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
}

TEST_F(GphotoCameraTest, DetectButtonWithoutAnyPortSaysNoCameraIsFound) {
    TempFolder noPortLibraries;
    const ScopedEnvironment iolibs{"IOLIBS", noPortLibraries.Path()};
    FakeControls dialog;
    ws.ListGphotoCameras(dialog);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{190});
    EXPECT_EQ(dialog.Text(control::kGphotoModel), "");
}

}  // namespace
