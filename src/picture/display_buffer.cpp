/*
 * Fits a slot picture into a fixed white frame. Create must run before Fit, as the frame's size is
 * 0 until then.
 */
#include "picture/display_buffer.h"

#include "picture/slot_picture.h"
#include "picture/stretch.h"

namespace {
constexpr int kViewWidth = 480;
constexpr int kViewHeight = 360;
}  // namespace

void DisplayBuffer::Create() {
    DisplayHeight = kViewHeight;
    DisplayWidth = kViewWidth;
    Display.Create(DisplayWidth, DisplayHeight, kWhite);
}

void DisplayBuffer::Fit(const SlotPicture& slot) {
    Display.Fill(kWhite);
    const PictureRect fitted = FittedRect(slot.SlotWidth, slot.SlotHeight);
    // A very narrow slot can round to width 0; the view then stays white.
    if (fitted.width <= 0 || !slot.Slot.HoldsPicture()) return;
    StretchPicture(slot.Slot, {0, 0, slot.Slot.width, slot.Slot.height}, Display, fitted);
}

PictureRect DisplayBuffer::FittedRect(int w, int h) const {
    if (w <= 0 || h <= 0) return {};
    const long long W = DisplayWidth;
    const long long H = DisplayHeight;
    int targetWidth = DisplayWidth;
    int targetHeight = DisplayHeight;
    // Cross-multiplied ratios: a 300 x 600 slot gives 288000 > 108000, so it becomes 180 x 360,
    // placed at x 150.
    if (W * h > H * w) {
        targetWidth = static_cast<int>(H * w / h);
    } else {
        targetHeight = static_cast<int>(W * h / w);
    }
    return {(DisplayWidth - targetWidth) / 2, (DisplayHeight - targetHeight) / 2, targetWidth,
            targetHeight};
}
