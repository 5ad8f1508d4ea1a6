#pragma once

#include <cstddef>
#include <cstdint>

#include "picture/picture_surface.h"

// Converts the pixels of a picture whose colours are described by the ICC profile in
// `profile` to sRGB, the space the web takes every picture without a profile to be in.
// A profile that cannot be read or that is not for RGB colours leaves the pixels as they
// are: they are then taken as sRGB already. Safe to call from any thread.
void ConvertToSrgb(const uint8_t* profile, size_t size, PictureSurface& picture);

// Rows of CMYK as the JPEG library delivers them (Adobe's files with their inks inverted)
// converted to sRGB through the file's CMYK profile. Without a usable CMYK profile it is
// not Usable and the caller converts the inks the standard way.
class CmykToSrgb {
  public:
    CmykToSrgb(const uint8_t* profile, size_t size, bool inverted);
    ~CmykToSrgb();
    CmykToSrgb(const CmykToSrgb&) = delete;
    CmykToSrgb& operator=(const CmykToSrgb&) = delete;

    bool Usable() const { return transform_ != nullptr; }
    // `width` pixels of four bytes to blue, green, red.
    void ConvertRow(const uint8_t* cmyk, int width, uint8_t* bgr) const;

  private:
    void* transform_ = nullptr;
};
