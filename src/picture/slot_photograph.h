#pragma once

#include "picture/orientation.h"
#include "picture/picture_surface.h"
#include "picture/stretch.h"

// A photograph read for the current slot, before anything is stored: the decoded part of
// it as the file stores it, where the slot's cut lies in that, the orientation that turns it
// upright, the photograph's full size (upright) and the slot's size turned to the
// photograph's orientation.
struct SlotPhotograph {
    PictureSurface decoded;
    PictureRect cut;
    int orientation = kUpright;
    int fullWidth = 0;
    int fullHeight = 0;
    int width = 0;
    int height = 0;
    // The slot was landscape and takes the portrait photograph's orientation.
    bool turnedPortrait = false;
};
