#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_surface.h"
#include "picture/stretch.h"

// How a camera stored a picture, as the EXIF orientation tag says: 1 upright, 2 mirrored
// left to right, 3 turned half round, 4 mirrored top to bottom, 5 mirrored along the
// diagonal from the top-left, 6 to be turned a quarter clockwise, 7 mirrored along the
// other diagonal, 8 to be turned a quarter counter-clockwise.
constexpr int kUpright = 1;

// The orientation in the TIFF structure of an EXIF block (the bytes after "Exif\0\0").
// Anything missing, damaged or out of range is upright.
int ExifOrientation(const uint8_t* tiff, size_t size);

// Whether the upright picture has the stored picture's width as its height.
constexpr bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

// The orientation that turns the upright picture back into the stored one.
constexpr int InverseOrientation(int orientation) {
    return orientation == 6 ? 8 : orientation == 8 ? 6 : orientation;
}

// Where `rect`, given in a stored width x height picture, lies once the picture is upright.
PictureRect UprightRect(PictureRect rect, int orientation, int width, int height);

// Turns the stored picture upright.
void TurnUpright(PictureSurface& picture, int orientation);
