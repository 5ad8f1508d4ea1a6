#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"

// Decodes the part of the JPEG stream in `file` (from where it stands) that `choose` asks for (the
// whole picture at full size when it is empty) into `picture`, turned upright by its EXIF
// orientation and converted to sRGB from its ICC profile; `choose`, `part`, `fullWidth` and
// `fullHeight` are all in the upright picture (`part`: where the wanted part lies in
// `picture`; the full sizes: the size stored in the file, turned). False, with `picture`
// untouched, for data the library rejects, that is damaged or that is too large. With
// `storedOrientation`, the part is left as stored, as ReadPicturePart describes.
// `orientation`, when given, stands in place of the file's own (a RAW file's preview is
// turned as the RAW file says).
constexpr int kOrientationOfFile = 0;
bool ReadJpegFile(FILE* file, const PartChooser& choose, PictureSurface& picture, PictureRect& part,
                  int& fullWidth, int& fullHeight, int* storedOrientation = nullptr,
                  int orientation = kOrientationOfFile);

// The upright pixel size the JPEG stream's header gives, without decoding any pixel.
bool ReadJpegSize(FILE* file, int& width, int& height);

// Compresses the picture into `file` as a JFIF stream in `coding` at `quality`, with
// optimized Huffman tables, grey when every pixel is grey, and no other metadata.
bool WriteJpegFile(FILE* file, const PictureSurface& picture, int quality,
                   JpegCoding coding = JpegCoding::kBaseline);
