#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "camera/camera_fixture.h"
#include "platform/scoped_environment.h"
#include "support/photo_formats.h"

constexpr const char* kModel = "Vextrona Simulated Camera";

// The simulated camera library of sim/, loaded by libgphoto2 itself, on a disk: port whose
// folder is the camera's cable. Photographs 1 to 3 have the reds 50, 100 and 150.
class GphotoFixture : public CameraFixture {
  protected:
    GphotoFixture() : CameraFixture(11, 3) {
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
        return std::filesystem::exists(cable.File("vextrona-sim-calls.txt"))
                   ? cable.Read("vextrona-sim-calls.txt")
                   : std::string();
    }

    // Polls until a photograph has been imported or the camera is lost, at most `ticks`.
    void PollForPhotograph(int ticks = 20) {
        const int slot = ws.openPage.CurrentSlot;
        Settle();
        for (int i = 0; i < ticks && ws.openPage.CurrentSlot == slot && ws.capture.CameraReady;
             ++i) {
            Tick();
            if (std::filesystem::exists(ws.openPage.SlotPaths[static_cast<size_t>(slot)])) return;
        }
    }

    // Runs what the camera's thread sends to the window, as the timer ticks, until `done`
    // holds or `timeoutMs` has passed; whether it holds.
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            ws.PollCamera();
            windowQueue.WaitForWork(10);
            windowQueue.RunPending();
        }
        return true;
    }

    TempFolder photos;
    TempFolder cable;
    ScopedEnvironment camlibs{"CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR};
    ScopedEnvironment simPhotos{"VEXTRONA_SIM_PHOTOS", photos.Path()};
};
