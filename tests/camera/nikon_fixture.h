#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_system.h"
#include "camera/camera_fixture.h"
#include "camera/nikon_camera.h"
#include "nikon_sim_control.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "support/fake_sleeper.h"

// A copy of the simulated module in the program's home, under the module file of
// CAPTURE_TYPE 2, with two photographs to deliver. The copy is a module of its own, so
// every test starts from a fresh simulated camera; `sim` is its control block.
class NikonFixture : public PageFixture {
  protected:
    NikonFixture() {
        std::filesystem::create_directories(home.File("nikon"));
        modulePath = home.File("nikon/D40_Mod.md3");
        std::filesystem::copy_file(VEXTRONA_NIKON_SIM, modulePath);
        EXPECT_TRUE(WritePictureFile(photos.File("a.jpg"), Plain(64, 48, 0x2040c0), 90));
        EXPECT_TRUE(WritePictureFile(photos.File("b.JPG"), Plain(48, 64, 0xc04020), 90));
        photos.Write("c.png", "not a photograph");
        setenv("VEXTRONA_SIM_PHOTOS", photos.Path().c_str(), 1);
        module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(module, nullptr) << dlerror();
        const auto control =
            reinterpret_cast<NikonSimControlFunction>(dlsym(module, kNikonSimControlName));
        sim = control();
        ws.ports.sleeper = &sleeper;
        ws.ports.windowQueue = &windowQueue;
        ws.capture.CaptureType = 2;
    }
    ~NikonFixture() override {
        ws.CloseCamera();
        if (module != nullptr) dlclose(module);
        unsetenv("VEXTRONA_SIM_PHOTOS");
    }

    static PictureSurface Plain(int width, int height, uint32_t colour) {
        PictureSurface picture;
        picture.Create(width, height, colour);
        return picture;
    }
    // Lets the camera's thread finish and runs what it sent to the window.
    void Settle() { SettleCamera(ws, windowQueue); }
    // One tick of the polling timer, and what it set off.
    void Tick() {
        ws.PollCamera();
        Settle();
    }
    NikonCamera& Driver() { return static_cast<NikonCamera&>(*ws.capture.CameraDriver); }
    std::string Photo(const char* name) const { return photos.Read(name); }
    std::string CaptureFile() const {
        std::string bytes;
        if (FileHandle file = OpenFile(ws.CaptureFileName(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
                bytes.append(buffer, n);
            }
        }
        return bytes;
    }
    // The texts of the plain boxes shown, in order.
    std::vector<std::string> PlainTexts() const {
        std::vector<std::string> texts;
        for (const MessageRequest& request : prompter.shown) {
            if (request.id == 0) texts.push_back(request.text);
        }
        return texts;
    }

    PumpedWindowQueue windowQueue;
    TempFolder photos;
    std::string modulePath;
    void* module = nullptr;
    NikonSimControl* sim = nullptr;
    FakeSleeper sleeper;
};
