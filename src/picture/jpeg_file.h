#pragma once

#include <cstdio>

#include "picture/picture_surface.h"

// Decodes the JPEG stream of `file` into `picture`. With a target size (both above 0) the
// library's DCT scaling reduces the output while it stays at least twice the target in
// both directions. `fullWidth` and `fullHeight` receive the size stored in the file.
// False, with `picture` untouched, for data the library rejects or that is too large.
bool ReadJpegFile(FILE* file, int targetWidth, int targetHeight, PictureSurface& picture,
                  int& fullWidth, int& fullHeight);

// Compresses the picture into `file` as a baseline JFIF stream at `quality`.
bool WriteJpegFile(FILE* file, const PictureSurface& picture, int quality);
