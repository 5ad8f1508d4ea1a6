#pragma once

#include "picture/picture_surface.h"

// The current slot's picture in memory and the size it is to have.
struct SlotPicture {
    PictureSurface Slot;
    // The slot's target size, which the controller shows and edits.
    int SlotWidth = 0;
    int SlotHeight = 0;
    // The full-size photograph's size, of the last import or trimming.
    int TrimSourceWidth = 0;
    int TrimSourceHeight = 0;
};
