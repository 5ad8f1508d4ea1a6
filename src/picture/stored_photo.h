#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"

// Whether a reader may allocate a picture of width x height: no larger than any camera's
// and within the pixel budget. Checked before anything is decoded.
bool PhotoSizeReadable(unsigned long long width, unsigned long long height);

// Gives `picture` width x height pixels whose row padding is zero, the pixels themselves
// left for the reader to fill. The size must be PhotoSizeReadable.
void StartPicture(PictureSurface& picture, int width, int height);

// A row of red, green, blue (and alpha, premultiplied or not) as blue, green, red over
// white: a transparent product shot lands on the white of a blank slot.
void RgbRowToBgr(const uint8_t* rgb, int width, uint8_t* bgr);
void RgbaRowOverWhite(const uint8_t* rgba, int width, bool premultiplied, uint8_t* bgr);

// Hands over the part of a picture decoded whole and upright (a BMP file) that `choose`
// asks for, as ReadPicturePart describes; false when that part does not lie inside it.
bool CutWholePicture(PictureSurface& read, const PartChooser& choose, PictureSurface& picture,
                     PictureRect& part, int& fullWidth, int& fullHeight);
