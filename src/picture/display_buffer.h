#pragma once

#include "picture/picture_surface.h"
#include "picture/stretch.h"

struct SlotPicture;

// The picture the view shows: the slot picture fitted into a fixed frame.
struct DisplayBuffer {
    PictureSurface Display;
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    // With continuous shooting, how long the view keeps a photograph just taken before it
    // shows the next slot; 0 moves on at once.
    int ShowShotMs = kDefaultShowShotMs;
    // The slot (0-based) whose photograph the view still shows while the next slot is
    // already current; -1 when the view shows the current slot.
    int HeldShotSlot = -1;

    static constexpr int kDefaultShowShotMs = 1500;
    // The longest a photograph is kept in the view.
    static constexpr int kLongestShowShotMs = 10000;

    // A white buffer of the view's size.
    void Create();
    // The whole slot picture, at the ratio of the slot's target size, centred on white.
    void Fit(const SlotPicture& slot);
    // Where Fit draws a picture of a w x h target size; empty for a size of 0 or below.
    PictureRect FittedRect(int w, int h) const;
};
