#pragma once

#include <cstdio>

#include "picture/part_reducer.h"

// Decodes a PNG file (any bit depth, palette, grey, alpha over white, interlaced) from its
// position, with its ICC profile and the orientation of its eXIf chunk, into the part
// `choose` asks for, reduced row by row as PartReducer describes (an interlaced file is
// decoded whole first). False for damaged data, a part outside the picture or a picture
// larger than PhotoSizeReadable allows, which is refused before its rows are allocated.
bool ReadPngFile(FILE* file, const PartChooser& choose, ReducedPhoto& photo);
