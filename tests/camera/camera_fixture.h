#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/pumped_window_queue.h"

// Lets the camera's thread finish what it was asked and runs what it sent to the window,
// until neither has anything left.
inline void SettleCamera(const Workspace& ws, PumpedWindowQueue& windowQueue) {
    for (;;) {
        const bool busy =
            ws.capture.CameraDriver != nullptr && ws.capture.CameraDriver->WorkUnderWay();
        if (windowQueue.RunPending() == 0 && !busy) return;
        if (busy) windowQueue.WaitForWork(5);
    }
}

// A started-up workspace with a page of `slotCount` empty slots of 48 by 36, a folder of
// photographs and the camera type under test, whose settings the test writes.
class CameraFixture : public PageFixture {
  protected:
    CameraFixture(int captureType, int slotCount) {
        ws.capture.CaptureType = captureType;
        ws.browser.UpdateBrowser = 0;
        for (int i = 1; i <= slotCount; ++i)
            ws.AddSlot(site.File("slot" + std::to_string(i) + ".jpg"));
        ws.slotPicture.SlotWidth = 48;
        ws.slotPicture.SlotHeight = 36;
        ws.ports.windowQueue = &windowQueue;
    }
    // The camera's thread ends before the queue it posts to.
    ~CameraFixture() override { ws.CloseCamera(); }

    void WriteSettings(const std::string& captureKeys) {
        home.Write("vextrona.ini", "[CAPTURE]\n" + captureKeys);
    }

    // A small grey photograph whose red, green and blue are `red`, at `path`: grey comes
    // back from a JPEG nearly unchanged.
    static void WritePhoto(const std::string& path, int red) {
        PictureSurface photo;
        photo.Create(64, 48, 0);
        for (int y = 0; y < photo.height; ++y) {
            for (int x = 0; x < photo.width; ++x) {
                uint8_t* p = photo.RowFromTop(y) + x * 3;
                p[0] = p[1] = p[2] = static_cast<uint8_t>(red);
            }
        }
        ASSERT_TRUE(WritePictureFile(path, photo, 95));
    }

    // The red of the middle of the picture at `path`, or -1 when it cannot be read.
    static int RedOf(const std::string& path) {
        PictureSurface picture;
        if (!ReadPictureFile(path, picture)) return -1;
        return picture.RowFromTop(picture.height / 2)[picture.width / 2 * 3 + 2];
    }

    // The red of the picture at `path` to the nearest step of 10 that the photographs use,
    // or -1 when it cannot be read.
    static int RedStepOf(const std::string& path) {
        const int red = RedOf(path);
        return red < 0 ? red : (red + 5) / 10 * 10;
    }
    int SlotRed(int slot) const {
        return RedStepOf(ws.openPage.SlotPaths[static_cast<size_t>(slot)]);
    }

    std::string CaptureFile(int slot) const {
        char name[16];
        std::snprintf(name, sizeof name, "_%04d.JPG", slot);
        return ws.capture.CaptureFolder + "/" + ws.capture.SessionStamp + name;
    }

    void Settle() { SettleCamera(ws, windowQueue); }

    // One tick of the polling timer, and what it set off.
    void Tick() {
        ws.PollCamera();
        Settle();
    }

    void Poll(int ticks) {
        for (int i = 0; i < ticks; ++i) Tick();
    }

    PumpedWindowQueue windowQueue;
};
