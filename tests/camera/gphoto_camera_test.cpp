/*
 * Runs the workspace with the libgphoto2 driver against a simulated camera reached through a disk
 * port, and checks pictures, messages, card and capture button. Behave chooses how the camera
 * acts, Tick and Poll stand for the timer, and Settle waits for work handed to the camera's thread
 * and its answers. Shots are told apart by their red value, 50 for the first and 100 for the
 * second, so a wrong picture shows. The order matters: settings are written before InitCamera, and
 * misbehaviour meant for an open camera is set after it.
 */
#include "camera/gphoto_camera.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "camera/gphoto_fixture.h"
#include "camera/live_view.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_edit_windows.h"
#include "support/photo_formats.h"

namespace {

namespace fs = std::filesystem;

using GphotoCameraTest = GphotoFixture;

// What a command prints, or nothing when it cannot be run.
std::string Output(const std::string& command) {
    std::string output;
    // Errors are joined to the output, so a failing tool explains itself in the test's message.
    // The exit status from pclose is not used.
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
    // The shell's command -v fails for a program it cannot find, which skips the test rather than
    // failing it.
    if (std::system("command -v gphoto2 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Debian's gphoto2 is not installed";
    }
    // The quotes belong to the search, so a longer model name that merely contains this one does
    // not count.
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
        // Capture stays disabled from the trigger until the photograph is in, which keeps a second
        // shot from starting meanwhile.
        EXPECT_EQ(ws.capture.CaptureEnabled, 0);
        PollForPhotograph();
        // shot counts from 0 and the red steps from 1: the third shot, 2, gives 150 in slot 2 and
        // in capture file 3.
        EXPECT_EQ(SlotRed(shot), 50 * (shot + 1));
        EXPECT_EQ(RedStepOf(CaptureFile(shot + 1)), 50 * (shot + 1));
        EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    }
    // There is no fourth slot, so the third shot leaves the page at slot 2.
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
    EXPECT_EQ(Card(), "");
    EXPECT_TRUE(prompter.shown.empty());
    ws.CloseCamera();
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, TheJpegLeavesTheCardOnlyOnceStoredUnlessKeptAndRawAlwaysStays) {
    // words goes to Behave, keep is a further settings line, and card is the expected listing.
    // Without KEEP_ON_CARD the JPEG is removed just as with 0; a RAW file stays whether or not the
    // JPEG is kept.
    struct Case {
        std::string words;
        std::string keep;
        std::string card;
    };
    for (const Case& c :
         {Case{"", "", ""}, Case{"", "KEEP_ON_CARD=0\n", ""},
          Case{"", "KEEP_ON_CARD=1\n", "VEX_0001.JPG\n"}, Case{"raw+jpeg", "", "VEX_0001.CR2\n"},
          Case{"raw+jpeg", "KEEP_ON_CARD=1\n", "VEX_0001.CR2\nVEX_0001.JPG\n"}}) {
        SCOPED_TRACE(c.words + " " + c.keep);
        Behave(c.words);
        WriteSettings(std::string("GPHOTO_MODEL=") + kModel + "\nGPHOTO_PORT=disk:" + cable.Path() +
                      "\n" + c.keep);
        ws.openPage.CurrentSlot = 0;
        ASSERT_TRUE(ws.InitCamera());
        ASSERT_TRUE(ws.TakePhoto());
        PollForPhotograph();
        EXPECT_EQ(SlotRed(0), 50);
        EXPECT_EQ(RedStepOf(CaptureFile(1)), 50);
        // The deletion comes after the storing, so the picture being there does not yet mean the
        // card is done.
        Settle();
        EXPECT_EQ(Card(), c.card);
        ws.CloseCamera();
        // Each round gives red 50, so a picture left behind would let the next round pass
        // unearned.
        fs::remove(ws.openPage.SlotPaths[0]);
    }
    EXPECT_TRUE(prompter.shown.empty());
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
    // The callback plays the user inside the open dialog: OpenRetouch does not return until it
    // ends, while the ticks go on bringing shots in.
    dialogs.retouch = [&](Workspace& w) {
        w.StartRetouch(sliders);
        for (int shot = 1; shot <= 3; ++shot) {
            PressShutterButton();
            // Twenty ticks bound the wait, so a shot that does not arrive fails the check instead
            // of hanging the test.
            for (int i = 0; i < 20 && !fs::exists(CaptureFile(shot)); ++i) Tick();
            // Each card copy goes only once its own capture file holds the photograph.
            EXPECT_EQ(RedStepOf(CaptureFile(shot)), 50 * shot);
            // shot counts from 1 and SlotPaths from 0. The slot has to stay empty here, since the
            // page is filled after the dialog.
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
    // Goes on past the quiet steps, so a RAW file still counted as a shot of its own would have
    // time to show up as a message.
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
    // A second capture file would mean that the late RAW file was taken for another shot.
    EXPECT_FALSE(fs::exists(CaptureFile(2)));
    EXPECT_EQ(Card(), "VEX_0001.CR2\n");
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, AFileWithoutAnExtensionIsNoJpegAndStaysOnTheCard) {
    // The file is named JPG without a dot, so a test of the last three letters alone would take it
    // for a JPEG.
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
    // With the folder missing the capture file cannot be written, and after that neither the slot
    // nor the card may change.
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
    // The camera's usual first shot is red 50, so finding 200 in the slot shows that the picture
    // came from the preview inside the RAW file.
    WriteRawShot(200);
    Behave("raw-only");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    Poll(kGphotoQuietStepsForJpeg + 2);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(SlotRed(0), 200);
    std::string raw = CaptureFile(1);
    // Swaps the last four characters, the extension with its dot, for the camera's own, as the
    // capture file keeps the RAW type.
    raw.replace(raw.size() - 4, 4, ".CR2");
    std::ifstream capture(raw, std::ios::binary);
    // The extra brackets around the first iterator stop the compiler from reading the line as a
    // function declaration.
    const std::string captured((std::istreambuf_iterator<char>(capture)),
                               std::istreambuf_iterator<char>());
    EXPECT_EQ(captured, photos.Read("photo1.dng")) << "the capture file is the camera's RAW file";
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(Card(), "VEX_0001.CR2\n") << "a RAW file stays on the card";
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
            // The DNG of the first round has to go, or this round could be given it again.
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
    // Both 191 rows fail at a named camera, but one message has to name the port and the other the
    // model, hence the separate saying. With neither setting the camera is searched for, and
    // finding none is 190.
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
    // Set after the opening, so that the trigger is what fails.
    Behave("capture-fails");
    // The camera's thread takes the shot: its refusal comes back afterwards.
    EXPECT_TRUE(ws.TakePhoto());
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    Settle();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(GphotoCameraTest, UnpluggedInTheMiddleOfTheTransferIsLostAndDamagesNoPicture) {
    // The old picture is red 250 and its bytes are kept, so both a replacement and a half-written
    // file would show.
    WritePhoto(ws.openPage.SlotPaths[0], 250);
    const std::string before = site.Read("slot1.jpg");
    ASSERT_TRUE(ws.InitCamera());
    Behave("unplug-in-transfer");
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{240});
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_TRUE(view.timerRunning) << "the timer goes on looking for the camera";
    EXPECT_EQ(site.Read("slot1.jpg"), before);
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, CameraThatStopsAnsweringIsLostAfterAFewShortWaits) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("silent");
    int ticks = 0;
    // The limit of ten keeps the loop from running for good if the camera is not given up;
    // kGphotoUnansweredSteps therefore has to be no more than 10.
    while (ws.capture.CameraReady && ticks < 10) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, kGphotoUnansweredSteps);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{240});
    // The lost camera is not asked again.
    Tick();
    EXPECT_FALSE(ws.TakePhoto());
    // An empty record shows that the refused shot did not reach the camera.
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
    EXPECT_EQ(prompter.Ids(), std::vector<int>{240});
    EXPECT_FALSE(ws.TakePhoto());
    EXPECT_EQ(CameraCalls(), "trigger\n") << "only the shot before the camera was lost";
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    ws.CloseCamera();
}

TEST_F(GphotoCameraTest, ACameraPluggedInAgainIsFoundEveryTwoSecondsAndShootsAgain) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("unplugged");
    Poll(kGphotoUnansweredSteps);
    ASSERT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{240});
    EXPECT_NE(prompter.shown[0].text.find("自動的に再接続"), std::string::npos);
    // Looks that find nothing say nothing.
    Poll(2 * kGphotoReconnectSteps);
    EXPECT_FALSE(ws.capture.CameraReady);
    Behave("");
    // The two whole periods polled above end just at a look, so the next one is due exactly
    // kGphotoReconnectSteps later: one step fewer finds nothing, and the Tick after it does.
    Poll(kGphotoReconnectSteps - 1);
    EXPECT_FALSE(ws.capture.CameraReady) << "the next look comes two seconds after the last";
    Tick();
    ASSERT_TRUE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    ASSERT_FALSE(view.statusLines.empty());
    EXPECT_EQ(view.statusLines.back(), std::string("カメラ[") + kModel + "]に再接続しました");
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
    EXPECT_EQ(Card(), "");
    // Still the one message of the loss: finding the camera again is told in the status line.
    EXPECT_EQ(prompter.Ids(), std::vector<int>{240});
}

TEST_F(GphotoCameraTest, ACameraClosedWhileLostIsNoLongerLookedFor) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("unplugged");
    Poll(kGphotoUnansweredSteps);
    ASSERT_FALSE(ws.capture.CameraReady);
    ws.CloseCamera();
    EXPECT_FALSE(view.timerRunning);
    Behave("");
    Poll(2 * kGphotoReconnectSteps);
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
}

// A setting as the tests write it: name, label, kind, choices, value.
std::string Describe(const CameraSetting& setting) {
    std::string text = setting.name + " [" + setting.label + "] ";
    switch (setting.kind) {
        case CameraSetting::Kind::Choice:
            for (const std::string& choice : setting.choices) text += choice + "|";
            break;
        case CameraSetting::Kind::Range:
            // std::to_string writes six decimals, so 1.400000 is cut to 1.4 and 22.000000 to 22.0.
            // The lengths 3 and 4 fit a minimum with one digit before the point and a maximum with
            // two; a maximum of 100.5 would lose its decimal.
            text += "range " + std::to_string(setting.minimum).substr(0, 3) + ".." +
                    std::to_string(setting.maximum).substr(0, 4) + "|";
            break;
        case CameraSetting::Kind::Toggle:
            text += "toggle|";
            break;
    }
    return text + " = " + setting.value;
}

std::vector<std::string> Described(const std::vector<CameraSetting>& settings) {
    std::vector<std::string> lines;
    for (const CameraSetting& setting : settings) lines.push_back(Describe(setting));
    return lines;
}

TEST_F(GphotoCameraTest, OnlyTheSettingsTheProgramShowsAreReadInTheCamerasOwnWords) {
    ASSERT_TRUE(ws.InitCamera());
    ws.ReadCameraSettings();
    EXPECT_TRUE(ws.capture.CameraSettings.empty()) << "the answer comes from the camera's thread";
    Settle();
    EXPECT_EQ(Described(ws.capture.CameraSettings),
              (std::vector<std::string>{
                  "iso [ISO Speed] Auto|100|200|400|800| = Auto",
                  "aperture [Aperture] range 1.4..22.0| = 5.6",
                  "shutterspeed [Shutter Speed] 1/60|1/125|1/250| = 1/125",
                  "whitebalance [WhiteBalance] Auto|Daylight|Tungsten| = Auto",
                  "imageformat [Image Format] JPEG Fine|JPEG Normal|RAW + JPEG| = JPEG Fine",
                  "capturetarget [Capture Target] Internal RAM|Memory card| = Memory card",
              }));
    ws.CloseCamera();
    EXPECT_TRUE(ws.capture.CameraSettings.empty());
}

TEST_F(GphotoCameraTest, ASettingTheCameraTakesIsReadBackAndARefusedOneSaysSo) {
    // readBack is what the camera holds after the change. A refused value leaves the earlier one,
    // so 1/250, though among the offered choices, reads back as 1/125 with message 242.
    struct Case {
        std::string name;
        std::string value;
        std::string readBack;
        std::vector<int> messages;
        std::string saying;
    };
    for (const Case& c : {Case{"iso", "400", "400", {}, ""}, Case{"aperture", "8", "8", {}, ""},
                          Case{"whitebalance", "Tungsten", "Tungsten", {}, ""},
                          Case{"capturetarget", "Internal RAM", "Internal RAM", {}, ""},
                          Case{"shutterspeed", "1/250", "1/125", {242}, "[Shutter Speed]を[1/250]"},
                          Case{"iso", "12800", "Auto", {242}, "[ISO Speed]を[12800]"},
                          Case{"aperture", "f/8", "5.6", {242}, "[Aperture]を[f/8]"}}) {
        SCOPED_TRACE(c.name + " " + c.value);
        prompter.shown.clear();
        // The camera is opened anew and starts from its own values again: aperture reads 5.6 in
        // the last row although an earlier row set 8.
        ASSERT_TRUE(ws.InitCamera());
        ws.ChangeCameraSetting(c.name, c.value);
        Settle();
        EXPECT_EQ(prompter.Ids(), c.messages);
        if (!c.messages.empty()) {
            EXPECT_NE(prompter.shown[0].text.find(c.saying), std::string::npos)
                << prompter.shown[0].text;
        }
        // Stands out if the setting is missing from the answer, which an empty text might hide.
        std::string value = "(none)";
        for (const CameraSetting& setting : ws.capture.CameraSettings) {
            if (setting.name == c.name) value = setting.value;
        }
        EXPECT_EQ(value, c.readBack);
        ws.CloseCamera();
    }
}

TEST_F(GphotoCameraTest, ALostCameraIsNotAskedForItsSettings) {
    ASSERT_TRUE(ws.InitCamera());
    Behave("unplugged");
    Poll(kGphotoUnansweredSteps);
    ASSERT_FALSE(ws.capture.CameraReady);
    prompter.shown.clear();
    // Both calls have to be dropped silently: no settings and no new message after the loss.
    ws.ReadCameraSettings();
    ws.ChangeCameraSetting("iso", "400");
    Settle();
    EXPECT_TRUE(ws.capture.CameraSettings.empty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, LiveFramesArriveAtTheViewsSizeMoveAndStop) {
    EXPECT_FALSE(ws.StartLiveView()) << "no camera is open";
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.StartLiveView());
    ASSERT_TRUE(PumpUntil([&] { return ws.capture.Live.Frames >= 1; }, 5000));
    // A copy, because Live.Frame is overwritten by later frames and the comparison below needs the
    // early one.
    const PictureSurface first = ws.capture.Live.Frame;
    EXPECT_EQ(first.width, kLiveViewWidth);
    EXPECT_EQ(first.height, kLiveViewHeight);
    ASSERT_TRUE(PumpUntil([&] { return ws.capture.Live.Frames >= 4; }, 5000));
    EXPECT_NE(ws.capture.Live.Frame.pixels, first.pixels) << "the test card moves";
    ws.StopLiveView();
    Settle();
    // Counted after Settle, so a frame already under way at the stop is not mistaken for a new
    // one.
    const int frames = ws.capture.Live.Frames;
    // The condition cannot become true, so this pumps the queue for its full limit and gives a
    // stray frame the chance to arrive.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(ws.capture.Live.Frames, frames);
    Settle();
    EXPECT_FALSE(ws.capture.CameraDriver->WorkUnderWay()) << "no live step asks for the next one";
}

TEST_F(GphotoCameraTest, AWindowThatFallsBehindGetsOnlyTheNewestLiveFrame) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.StartLiveView());
    ASSERT_TRUE(PumpUntil([&] { return ws.capture.Live.Frames >= 1; }, 5000));
    const int frames = ws.capture.Live.Frames;
    // The window does not come round for a while: the camera goes on sending frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // The sleep above does not serve the queue as PumpUntil does, so a notice per frame would have
    // piled up here.
    EXPECT_EQ(windowQueue.Waiting(), 1u) << "one notice for all the frames sent meanwhile";
    ws.StopLiveView();
    Settle();
    EXPECT_EQ(ws.capture.Live.Frames, frames) << "a notice after the stop shows nothing";
}

TEST_F(GphotoCameraTest, AShotDuringTheLiveViewIsTakenAndTheLiveViewGoesOnAfterIt) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.StartLiveView());
    ASSERT_TRUE(PumpUntil([&] { return ws.capture.Live.Frames >= 2; }, 5000));
    ASSERT_TRUE(ws.TakePhoto());
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(ws.openPage.SlotPaths[0]); }, 5000));
    EXPECT_EQ(SlotRed(0), 50);
    const int frames = ws.capture.Live.Frames;
    // Two more frames are asked for, because a single one could have been on its way before the
    // shot.
    EXPECT_TRUE(PumpUntil([&] { return ws.capture.Live.Frames >= frames + 2; }, 5000));
    ws.StopLiveView();
    Settle();
    EXPECT_EQ(Card(), "");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(GphotoCameraTest, TheCameraLogHoldsTheConversationAndTheLibrarysOwnLog) {
    WriteSettings(std::string("GPHOTO_MODEL=") + kModel + "\nGPHOTO_PORT=disk:" + cable.Path() +
                  "\nCAMERA_LOG=1\n");
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
    Settle();
    ws.CloseCamera();
    const std::string log = home.Read(kCameraLogName);
    // Parts of lines are searched for: the download and sync entries stop short, so what the log
    // writes after them does not matter.
    for (const std::string& said :
         {std::string("camera open ") + kModel + " on disk:" + cable.Path() + ": ok",
          std::string("camera trigger capture: ok"),
          std::string("camera new file /DCIM/100VEXTR/VEX_0001.JPG: ok"),
          std::string("camera download VEX_0001.JPG ("), std::string("camera sync "),
          std::string("camera delete VEX_0001.JPG: ok"), std::string("libgphoto2 ")}) {
        EXPECT_NE(log.find(said), std::string::npos) << said;
    }
}

TEST_F(GphotoCameraTest, WithoutTheSettingNoCameraLogIsWritten) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    PollForPhotograph();
    ws.CloseCamera();
    EXPECT_FALSE(fs::exists(home.File(kCameraLogName)));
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
    // The first fitting entry wins: the 5D without a port gives 004 and not 006. Both halves have
    // to fit the same entry, so the D90 on 004, the other camera's port, gives nothing.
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
        // Has to stop the test on a mismatch, since the lines below read both optionals.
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
    // No slots stands for no open page: the capture file is still written and the page position
    // does not move.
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
    // Starts from no camera in both the settings file and the running workspace, so the choice in
    // the dialog is what opens one.
    ws.capture.CaptureType = 0;
    FakeControls dialog;
    ws.LoadSettingsDialog(dialog);
    dialog.SetChecked(control::kCameraNone, false);
    dialog.SetChecked(control::kCameraGphoto, true);
    dialog.SetText(control::kGphotoModel, kModel);
    dialog.SetText(control::kGphotoPort, "disk:" + cable.Path());
    // Applying opens the camera with the typed model and port; the test makes no InitCamera call
    // of its own.
    ws.ApplySettings(dialog);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    PressShutterButton();
    PollForPhotograph();
    EXPECT_EQ(SlotRed(0), 50);
}

TEST_F(GphotoCameraTest, DetectButtonWithoutAnyPortSaysNoCameraIsFound) {
    // IOLIBS tells libgphoto2 where its port drivers lie; an empty folder leaves it without ports,
    // whatever is plugged in. The folder is declared first and so outlives the variable that
    // points to it.
    TempFolder noPortLibraries;
    const ScopedEnvironment iolibs{"IOLIBS", noPortLibraries.Path()};
    FakeControls dialog;
    ws.ListGphotoCameras(dialog);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{190});
    EXPECT_EQ(dialog.Text(control::kGphotoModel), "");
}

}  // namespace
