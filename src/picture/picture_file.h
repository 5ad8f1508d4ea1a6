#pragma once

#include <cstddef>
#include <string>

#include "picture/picture_surface.h"

// Pictures whose rows would take more bytes than this are refused as unreadable.
constexpr size_t kMaxPictureBytes = size_t{1} << 30;

// Whether the file is taken as JPEG: its name's last letter is g or G. Any other is BMP.
bool IsJpegName(const std::string& path);

// Reads a JPEG or 24-bit BMP file into `picture`. False, with `picture` untouched,
// when the file is missing, damaged, of another kind or implausibly large.
bool ReadPictureFile(const std::string& path, PictureSurface& picture);

// As ReadPictureFile, but a JPEG is decoded at the smallest of the library's scales
// (1/8 to 8/8) that is still at least twice the target size in both directions, which is
// much faster for large photographs. The target is given in the orientation of the file;
// `fullWidth` and `fullHeight` receive the picture's size before the reduction.
bool ReadPictureFileForTarget(const std::string& path, int targetWidth, int targetHeight,
                              PictureSurface& picture, int& fullWidth, int& fullHeight);

// Writes the picture as JPEG at `jpegQuality` (baseline) or as a 24-bit BMP, through a
// temporary file, so that a failed write leaves any earlier file as it was.
bool WritePictureFile(const std::string& path, const PictureSurface& picture, int jpegQuality);
