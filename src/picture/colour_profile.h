#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_surface.h"

// Converts the pixels of a picture whose colours are described by the ICC profile in
// `profile` to sRGB, the space the web takes every picture without a profile to be in.
// A profile that cannot be read or that is not for RGB colours leaves the pixels as they
// are: they are then taken as sRGB already. Safe to call from any thread.
void ConvertToSrgb(const uint8_t* profile, size_t size, PictureSurface& picture);
