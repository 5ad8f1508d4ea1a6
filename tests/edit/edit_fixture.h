#pragma once

#include <string>

#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_edit_windows.h"

// A page of three slots with lossless slot files, the controller showing slot 1, and the
// editing dialogs played by fakes.
class EditFixture : public PageFixture {
  protected:
    EditFixture() {
        ws.ports.dialogs = &dialogs;
        ws.browser.UpdateBrowser = 0;
        for (int i = 1; i <= 3; ++i) {
            const std::string path = site.File("slot" + std::to_string(i) + ".bmp");
            WritePictureFile(path, Gradient(48, 36, i), 90);
            ws.AddSlot(path);
        }
        ws.openPage.PageOpen = 1;
        ws.LoadSlotPicture();
        ws.UpdateController();
        // The controller's size fields as the real controller handles them.
        view.controller.onTextChanged = [this](int id) {
            if (id == control::kWidth || id == control::kHeight) ws.SizeEdited(view.controller, id);
        };
        trim.controls.onTextChanged = [this](int id) {
            if (id == control::kWidth || id == control::kHeight) ws.RefitTrimFrame(id, false);
        };
    }

    // A picture whose every pixel differs from its neighbours, `seed` telling pictures apart.
    static PictureSurface Gradient(int width, int height, int seed) {
        PictureSurface picture;
        picture.Create(width, height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint8_t* p = picture.RowFromTop(y) + x * 3;
                p[0] = static_cast<uint8_t>(x * 5 + seed * 40);
                p[1] = static_cast<uint8_t>(y * 7 + seed * 20);
                p[2] = static_cast<uint8_t>((x + y) * 3 + seed);
            }
        }
        return picture;
    }

    PictureSurface StoredSlot(int slot) const {
        PictureSurface picture;
        ReadPictureFile(ws.openPage.SlotPaths[static_cast<size_t>(slot)], picture);
        return picture;
    }

    // Writes a capture file for the current slot.
    void WriteCapture(int width, int height) {
        ASSERT_TRUE(WritePictureFile(ws.CaptureFileName(), Gradient(width, height, 9), 90));
    }

    // Opens the trimming dialog; `during` plays the user while it is open, then OK or Cancel.
    void Trim(bool ok, const std::function<void()>& during = {}) {
        dialogs.trimming = [this, ok, during](Workspace& w) {
            trim.closePosted = false;
            w.StartTrimming(trim);
            if (trim.closePosted) {
                w.FinishTrimming(false);
                return;
            }
            if (during) during();
            finished = w.FinishTrimming(ok);
            if (!finished) w.FinishTrimming(false);
        };
        ws.OpenTrimming();
    }

    // Opens the brightness and contrast dialog with the two values set by their sliders.
    void Retouch(int brightness, int contrast, bool ok) {
        dialogs.retouch = [=, this](Workspace& w) {
            w.StartRetouch(sliders);
            w.RetouchScroll(scroll_code::kThumbPosition, control::kBrightnessSlider, brightness);
            w.RetouchScroll(scroll_code::kThumbPosition, control::kContrastSlider, contrast);
            if (ok) {
                w.FinishRetouch();
            } else {
                w.CancelRetouch();
            }
        };
        ws.OpenRetouch();
    }

    static bool Same(const PictureSurface& a, const PictureSurface& b) {
        return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
    }

    FakeDialogs dialogs;
    FakeTrimWindow trim;
    FakeRetouchWindow sliders;
    bool finished = false;
};
