/*
 * Converts pixels to hue, saturation and value, adjusts them and converts back, in plain double
 * arithmetic. AdjustPixelsReference runs the three steps over each pixel in place, and
 * AdjustPixels uses the same functions for pixels its vector code does not take. That vector code
 * repeats this arithmetic in the same order, so a change to a formula or its order here has to be
 * made there too.
 */
#include <cmath>
#include <cstdlib>

#include "edit/hsv_adjust.h"
#include "picture/picture_surface.h"

HsvPixel RgbToHsv(uint8_t red, uint8_t green, uint8_t blue) {
    const double r = red / 255.0;
    const double g = green / 255.0;
    const double b = blue / 255.0;
    HsvPixel pixel;
    const double v = std::max(r, std::max(g, b));
    const double m = std::min(r, std::min(g, b));
    pixel.value = v;
    // A grey pixel has no hue; black has no saturation either.
    if (v == 0 || v == m) return pixel;
    pixel.saturation = (v - m) / v;
    if (v == r) {
        pixel.hue = 60 * (g - b) / (v - m);
    } else if (v == g) {
        pixel.hue = 60 * (b - r) / (v - m) + 120;
    } else {
        pixel.hue = 60 * (r - g) / (v - m) + 240;
    }
    // Red as the largest channel gives -60 to 60: red 255, green 0, blue 51 gives -12, which
    // becomes 348.
    if (pixel.hue < 0) pixel.hue += 360;
    return pixel;
}

void AdjustHsv(HsvPixel& pixel, int brightness, int contrast) {
    double v = pixel.value;
    if (brightness != 0) v = v * ((brightness + 100) / 100.0);
    // At contrast 50, l is 0.25: values below 0.25 become 0, those above 0.75 become 1, and 0.6
    // becomes 0.35 / 0.5 = 0.7.
    const double l = std::abs(contrast) / 200.0;
    if (contrast > 0) {
        if (v < l) {
            v = 0;
        } else if (v > 1 - l) {
            v = 1;
        } else {
            v = (v - l) / (1 - 2 * l);
        }
    } else if (contrast < 0) {
        v = l + v * (1 - 2 * l);
        // Uses the compressed value before the cap at 1 below, so the order matters.
        pixel.saturation = pixel.saturation * v;
    }
    if (v > 1) v = 1;
    pixel.value = v;
}

namespace {

// A saturation above 1 (a negative contrast with a raised brightness) makes the smallest
// channel slightly negative: it is black, not wrapped round to white.
uint8_t ToByte(double fraction) {
    // Limited before the cast, as converting an out-of-range double to a byte is undefined; the
    // fraction is truncated.
    const double scaled = fraction * 255;
    return static_cast<uint8_t>(scaled > 255 ? 255 : scaled < 0 ? 0 : scaled);
}

}  // namespace

void HsvToRgb(const HsvPixel& pixel, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const double v = pixel.value;
    const double s = pixel.saturation;
    if (s == 0) {
        red = green = blue = static_cast<uint8_t>(v * 255);
        return;
    }
    const double sector = pixel.hue / 60;
    int i = static_cast<int>(sector) % 6;
    if (i < 0) i += 6;
    // Hue 90 is sector 1.5, so i is 1 and f is 0.5; at full saturation and value q is 127, giving
    // red 127, green 255, blue 0.
    const double f = sector - i;
    const uint8_t value = ToByte(v);
    const uint8_t p = ToByte(v * (1 - s));
    const uint8_t q = ToByte(v * (1 - s * f));
    const uint8_t t = ToByte(v * (1 - s * (1 - f)));
    switch (i) {
        case 0:
            red = value, green = t, blue = p;
            break;
        case 1:
            red = q, green = value, blue = p;
            break;
        case 2:
            red = p, green = value, blue = t;
            break;
        case 3:
            red = p, green = q, blue = value;
            break;
        case 4:
            red = t, green = p, blue = value;
            break;
        default:
            red = value, green = p, blue = q;
            break;
    }
}

void AdjustPixelsReference(int rows, int brightness, int contrast, int width, uint8_t* pixels) {
    const size_t stride = RowStride(width);
    for (int y = 0; y < rows; ++y) {
        uint8_t* pixel = pixels + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            HsvPixel hsv = RgbToHsv(pixel[2], pixel[1], pixel[0]);
            AdjustHsv(hsv, brightness, contrast);
            HsvToRgb(hsv, pixel[2], pixel[1], pixel[0]);
        }
    }
}
