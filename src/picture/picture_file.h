#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "picture/picture_surface.h"
#include "picture/stretch.h"

// Pictures whose rows would take more bytes than this are refused as unreadable.
constexpr size_t kMaxPictureBytes = size_t{1} << 30;
// Whether a picture of this size can be held: both sides above 0 and its rows within
// kMaxPictureBytes.
inline bool PictureSizeHoldable(int width, int height) {
    return width > 0 && height > 0 &&
           RowStride(width) <= kMaxPictureBytes / static_cast<size_t>(height);
}
// More pixels than any camera sensor has: a JPEG header (or that of a photograph of another
// format, PhotoSizeReadable) that announces more is refused before anything is decoded.
constexpr unsigned long long kMaxJpegPixels = 250'000'000;

// Whether the file is taken as JPEG: its name's last letter is g or G. Any other is BMP.
bool IsJpegName(const std::string& path);

// Reads a picture file into `picture`, upright and in sRGB. Its first bytes tell its
// format: JPEG, PNG, TIFF, HEIF, a camera's RAW file (by its JPEG preview) or a 24-bit BMP;
// a file they tell nothing of is taken as its name says (IsJpegName). False, with `picture`
// untouched, when the file is missing, damaged, of another kind or implausibly large.
bool ReadPictureFile(const std::string& path, PictureSurface& picture);

// Whether the file is a camera's RAW file without a JPEG preview large enough to read it by,
// which the readers refuse.
bool IsRawWithoutPreview(const std::string& path);

// The part of a picture that is wanted, in the picture's full size, the size it is to be
// drawn at (0 x 0: at full size), and how many times that size the decoded part is to cover
// each way (kScaleRoom for ScalePhotograph).
struct WantedPart {
    PictureRect part;
    int width = 0;
    int height = 0;
    double room = 1;
};
// Chooses the wanted part once the picture's full size is known.
using PartChooser = std::function<WantedPart(int fullWidth, int fullHeight)>;

// How a file whose first bytes tell no format is read: as its name says (IsJpegName), or as
// JPEG whatever its name is (a photograph named .jfif, read as its capture copy named .JPG
// will be).
enum class PictureKind { kByName, kJpeg };

// As ReadPictureFile, but only what `choose` asks for is decoded: a JPEG at the smallest of
// the library's scales (1/8 to 8/8; with room above 1 only 1/8, 1/4, 1/2 and 8/8, which
// reduce evenly) at which the part still covers its room times its drawn size both ways, without
// the rows and most of the columns outside the part. `picture` receives what was decoded, `part`
// where the wanted part lies in it, and `fullWidth`, `fullHeight` the picture's size before any
// reduction. False as for ReadPictureFile, and when the chosen part does not lie inside the
// picture.
// With `storedOrientation`, the decoded part is left as the file stores it, `part` lies in
// it as stored and the orientation that turns it upright is put there (the chooser and the
// full sizes still see the picture upright): a caller that reduces the part turns the
// smaller result instead.
bool ReadPicturePart(const std::string& path, const PartChooser& choose, PictureSurface& picture,
                     PictureRect& part, int& fullWidth, int& fullHeight,
                     PictureKind kind = PictureKind::kByName, int* storedOrientation = nullptr);

// The pixel size of a JPEG file from its header alone; false for any other file.
bool ReadJpegFileSize(const std::string& path, int& width, int& height);

// How a JPEG file's scans are laid out: one scan of the whole picture, or a series of scans
// that a browser paints coarse first and refines.
enum class JpegCoding { kBaseline, kProgressive };

// Writes the picture as JPEG at `jpegQuality` in `coding` or as a 24-bit BMP, through a
// temporary file, so that a failed write leaves any earlier file as it was.
bool WritePictureFile(const std::string& path, const PictureSurface& picture, int jpegQuality,
                      JpegCoding coding = JpegCoding::kBaseline);
