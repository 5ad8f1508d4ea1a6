#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"

// A photograph decoded whole as its file stores it, with what turns it upright and into
// sRGB: the readers of PNG, TIFF, HEIF and BMP files give this.
struct StoredPhoto {
    PictureSurface pixels;
    int orientation = kUpright;
    // The embedded ICC profile; empty for sRGB.
    std::vector<uint8_t> iccProfile;
};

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

// Turns the photograph upright and into sRGB and hands over the part `choose` asks for,
// as ReadPicturePart describes; false when that part does not lie inside the picture.
bool FinishStoredPhoto(StoredPhoto& stored, const PartChooser& choose, PictureSurface& picture,
                       PictureRect& part, int& fullWidth, int& fullHeight);
