#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/part_reducer.h"

// Decodes the primary picture of a HEIF file (HEIC from phones and cameras, AVIF) turned
// as its own transformations say, alpha over white, with its ICC profile, into the part
// `choose` asks for, reduced as PartReducer describes. libheif decodes the whole picture;
// only the reduction is spared a copy of it. False for damaged data, a format without a
// decoder, a part outside the picture, or a picture larger than PhotoSizeReadable allows,
// which is refused before anything is decoded.
bool ReadHeifFile(const uint8_t* data, size_t size, const PartChooser& choose, ReducedPhoto& photo);
