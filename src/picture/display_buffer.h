#pragma once

#include "picture/picture_surface.h"
#include "picture/stretch.h"

struct SlotPicture;

// The picture the view shows: the slot picture fitted into a fixed frame.
struct DisplayBuffer {
    PictureSurface Display;
    int DisplayWidth = 0;
    int DisplayHeight = 0;

    // A white buffer of the view's size.
    void Create();
    // The whole slot picture, at the ratio of the slot's target size, centred on white.
    void Fit(const SlotPicture& slot);
    // Where Fit draws a picture of a w x h target size; empty for a size of 0 or below.
    PictureRect FittedRect(int w, int h) const;
};
