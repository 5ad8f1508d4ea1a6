#pragma once

#include <cstdint>

#include "picture/picture_surface.h"
#include "picture/stretch.h"

// Drawing on a picture in its own coordinates (origin top-left); whatever falls outside the
// picture is left out.

// A line two pixels wide from `from` to `to`, in the colour (0x00BBGGRR).
void DrawWideLine(PictureSurface& picture, PicturePoint from, PicturePoint to, uint32_t colour);

// An 8 by 8 handle around the point: black outline, white inside.
void DrawHandle(PictureSurface& picture, PicturePoint centre);

// Inverts every pixel of a one-pixel line from `from` up to, not including, `to`: drawing
// the same line twice gives back what was there.
void InvertLine(PictureSurface& picture, PicturePoint from, PicturePoint to);
