#pragma once

#include <cstdio>

#include "picture/picture_surface.h"

// Reads an uncompressed 24-bit BMP into `picture`; false, with `picture` untouched, for
// any other kind of BMP, implausible sizes or pixel data shorter than the header claims.
bool ReadBmpFile(FILE* file, PictureSurface& picture);

// Writes the 54-byte header and the rows of `picture`.
bool WriteBmpFile(FILE* file, const PictureSurface& picture);
