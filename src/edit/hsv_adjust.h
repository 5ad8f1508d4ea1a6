#pragma once

#include <cstdint>

// One pixel in the hue, saturation and value model: hue in degrees, the others 0..1.
struct HsvPixel {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};

HsvPixel RgbToHsv(uint8_t red, uint8_t green, uint8_t blue);
void HsvToRgb(const HsvPixel& pixel, uint8_t& red, uint8_t& green, uint8_t& blue);

// Brightness scales the value, contrast stretches (positive) or compresses (negative) it
// around the middle; both from -50 to 50.
void AdjustHsv(HsvPixel& pixel, int brightness, int contrast);

// Adjusts `rows` rows of `width` pixels in the 24-bit row format in place. The result is
// exactly that of converting every pixel with RgbToHsv, AdjustHsv and HsvToRgb. `threads`
// 0 uses every core that a picture this size keeps busy.
void AdjustPixels(int rows, int brightness, int contrast, int width, uint8_t* pixels,
                  int threads = 0);

// The same, pixel by pixel through the three functions: the yardstick for AdjustPixels.
void AdjustPixelsReference(int rows, int brightness, int contrast, int width, uint8_t* pixels);
