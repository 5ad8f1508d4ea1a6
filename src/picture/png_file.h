#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/stored_photo.h"

// Decodes a PNG file (any bit depth, palette, grey, alpha over white, interlaced) with its
// ICC profile and the orientation of its eXIf chunk. False for damaged data or a picture
// larger than PhotoSizeReadable allows, which is refused before its rows are allocated.
bool ReadPngFile(const uint8_t* data, size_t size, StoredPhoto& photo);
