#pragma once

#include <string>

#include "picture/picture_surface.h"

// Whether the file is taken as JPEG: its name's last letter is g or G. Any other is BMP.
bool IsJpegName(const std::string& path);

// Reads a JPEG or 24-bit BMP file into `picture`. False, with `picture` untouched,
// when the file is missing, damaged, of another kind or implausibly large.
bool ReadPictureFile(const std::string& path, PictureSurface& picture);

// Writes the picture as JPEG at `jpegQuality` (baseline) or as a 24-bit BMP, through a
// temporary file, so that a failed write leaves any earlier file as it was.
bool WritePictureFile(const std::string& path, const PictureSurface& picture, int jpegQuality);
