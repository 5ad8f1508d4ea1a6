#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/stored_photo.h"

// Decodes the primary picture of a HEIF file (HEIC from phones and cameras, AVIF) turned
// as its own transformations say, alpha over white, with its ICC profile. False for damaged
// data, a format without a decoder, or a picture larger than PhotoSizeReadable allows,
// which is refused before anything is decoded.
bool ReadHeifFile(const uint8_t* data, size_t size, StoredPhoto& photo);
