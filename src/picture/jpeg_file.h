#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"

// Decodes the part of the JPEG stream in `data` that `choose` asks for (the whole picture
// at full size when it is empty) into `picture`; `part` receives where the wanted part lies
// in it and `fullWidth`, `fullHeight` the size stored in the file. False, with `picture`
// untouched, for data the library rejects, that is damaged or that is too large.
bool ReadJpegFile(const uint8_t* data, size_t size, const PartChooser& choose,
                  PictureSurface& picture, PictureRect& part, int& fullWidth, int& fullHeight);

// Compresses the picture into `file` as a baseline JFIF stream at `quality`.
bool WriteJpegFile(FILE* file, const PictureSurface& picture, int quality);
