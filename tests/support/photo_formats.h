#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_surface.h"

// Photographs in the formats other than JPEG that cameras, phones and retouching programs
// write, for the readers' tests.

// What such a file carries besides its pixels.
struct PhotoExtras {
    // The EXIF orientation: PNG's eXIf chunk, TIFF's tag, HEIF's own transformation.
    int orientation = 1;
    std::string iccProfile;
    // The right half fully transparent (its pixels black), where the format has alpha.
    bool transparentRight = false;
    // HEIF only: the colour primaries of an "nclx" box with sRGB's transfer in place of an
    // ICC profile (12: Display P3); 0 for none.
    int nclxPrimaries = 0;
};

// How a PNG file stores its pixels.
enum class PngLayout {
    kRgb,         // 8-bit RGB (RGBA with a transparent half)
    kInterlaced,  // the same, Adam7-interlaced
    kRgb16,       // 16-bit RGB
    kGrey,        // 8-bit grey, from the pictures' blue bytes
    kPalette,     // a palette of the picture's colours (at most 256)
};
// The stored picture as a PNG file.
std::string PngPhoto(const PictureSurface& stored, const PhotoExtras& extras,
                     PngLayout layout = PngLayout::kRgb);
// The stored picture as a TIFF file of 8-bit RGB (or RGBA) strips, LZW-compressed.
std::string TiffPhoto(const PictureSurface& stored, const PhotoExtras& extras);
// The same in 64 x 64 tiles.
std::string TiledTiffPhoto(const PictureSurface& stored, const PhotoExtras& extras);
// Inks (cyan, magenta, yellow, black per pixel, 0 for none) as an 8-bit CMYK TIFF file with
// the print profile.
std::string CmykTiff(const std::vector<uint8_t>& inks, int width, int height,
                     const std::string& iccProfile);
// The stored picture as a HEIC file at high quality; empty when libheif has no HEVC encoder.
std::string HeicPhoto(const PictureSurface& stored, const PhotoExtras& extras);
// A DNG file of a width x height sensor (its raw data flat grey) whose first directory holds
// `previewJpeg` as its preview, turned as `orientation` says; without a preview when
// `previewJpeg` is empty.
std::string DngPhoto(int width, int height, const std::string& previewJpeg, int previewWidth,
                     int previewHeight, int orientation);

// A PNG, TIFF or HEIC file of PngPhoto, TiffPhoto or HeicPhoto whose header then claims
// width x height: a few hundred bytes that promise a huge picture.
std::string ClaimingSize(const std::string& file, uint32_t width, uint32_t height);
