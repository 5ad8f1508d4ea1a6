/*
 * Keeps the two slider settings and renders previews from them. Scroll and Reset change settings
 * but touch no pixels. PreviewInto copies the saved buffer and adjusts the copy with the current
 * settings.
 */
#include <algorithm>

#include "edit/hsv_adjust.h"
#include "edit/retouch_session.h"
#include "ports/control_ids.h"
#include "ports/retouch_window.h"

namespace {

constexpr int kSliderMinimum = -50;
constexpr int kSliderMaximum = 50;

}  // namespace

RetouchSession::RetouchSession(RetouchWindow& window, const PictureSurface& shown)
    : dialog(&window), saved(shown) {}

void RetouchSession::Scroll(int code, int sliderId, int position) {
    const bool isContrast = sliderId == control::kContrastSlider;
    // Any id other than the contrast slider's counts as brightness.
    int& field = isContrast ? contrast : brightness;
    int value = 0;
    switch (code) {
        case scroll_code::kThumbPosition:
        case scroll_code::kThumbTrack:
            value = position;
            break;
        case scroll_code::kPageLeft:
            // Integer division drops the units first, so from 25 a page left gives 10 and a page
            // right 30.
            value = (field / 10 - 1) * 10;
            break;
        case scroll_code::kPageRight:
            value = (field / 10 + 1) * 10;
            break;
        default:
            // For other codes the position argument is ignored and the slider itself is asked.
            value = dialog->SliderPosition(isContrast ? control::kContrastSlider
                                                      : control::kBrightnessSlider);
            break;
    }
    field = std::clamp(value, kSliderMinimum, kSliderMaximum);
}

void RetouchSession::Reset() {
    brightness = 0;
    dialog->SetSlider(control::kBrightnessSlider, kSliderMinimum, kSliderMaximum, 0);
    contrast = 0;
    dialog->SetSlider(control::kContrastSlider, kSliderMinimum, kSliderMaximum, 0);
}

void RetouchSession::PreviewInto(PictureSurface& display) const {
    display = saved;
    AdjustPixels(display.height, brightness, contrast, display.width, display.pixels.data());
}
