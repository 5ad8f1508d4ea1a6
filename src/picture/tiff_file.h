#pragma once

#include <cstdio>

#include "picture/part_reducer.h"

// Decodes the first picture of a TIFF file (every layout libtiff converts; an 8-bit CMYK
// one in strips through its print profile) from its position, with its orientation tag and
// ICC profile, into the part `choose` asks for, reduced band by band as PartReducer
// describes. False for damaged data, a part outside the picture, or a picture larger than
// PhotoSizeReadable allows or than the file can hold.
bool ReadTiffFile(FILE* file, const PartChooser& choose, ReducedPhoto& photo);
