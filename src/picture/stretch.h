#pragma once

#include "picture/picture_surface.h"

// A point in picture coordinates (origin top-left, y down).
struct PicturePoint {
    int x = 0;
    int y = 0;

    bool operator==(const PicturePoint&) const = default;
};

// A rectangle in picture coordinates (origin top-left, y down).
struct PictureRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Resamples the source rectangle into the target rectangle: every target pixel is the
// average of the source area it covers when reducing, bilinear when enlarging. The one
// stretch of the program. `from` must lie inside the source (otherwise nothing is drawn);
// the parts of `to` outside the target are not drawn; rectangles with a side longer than
// 8388608 pixels draw nothing.
void StretchPicture(const PictureSurface& source, PictureRect from, PictureSurface& target,
                    PictureRect to);
