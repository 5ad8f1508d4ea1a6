#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/stored_photo.h"

// Decodes the first picture of a TIFF file (any layout and compression libtiff converts to
// RGB, alpha over white) with its ICC profile and the orientation of its tag. False for
// damaged data or a picture larger than PhotoSizeReadable allows, which is refused before
// its rows are allocated.
bool ReadTiffFile(const uint8_t* data, size_t size, StoredPhoto& photo);
