#include "edit/hsv_adjust.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "picture/picture_surface.h"

// The same arithmetic as the pixel-by-pixel version, in the same order, four pixels at a
// time and without branches; what depends on the largest channel alone comes from tables
// made with the pixel-by-pixel functions themselves. IEEE arithmetic then gives the same
// bits.
namespace {

using Doubles = double __attribute__((vector_size(32)));
using Longs = int64_t __attribute__((vector_size(32)));
using Ints = int32_t __attribute__((vector_size(16)));

constexpr int kLanes = 4;

struct Tables {
    std::array<double, 256> fraction;  // c / 255
    std::array<double, 256> value;     // the adjusted value for the largest channel c
    std::array<double, 256> saturationFactor;
    std::array<uint8_t, 256> valueByte;
};

Tables MakeTables(int brightness, int contrast) {
    Tables tables;
    for (int c = 0; c < 256; ++c) {
        const size_t i = static_cast<size_t>(c);
        tables.fraction[i] = c / 255.0;
        // A saturation of 1 comes out multiplied by the factor contrast applies to it.
        HsvPixel pixel{0, 1, c / 255.0};
        AdjustHsv(pixel, brightness, contrast);
        tables.value[i] = pixel.value;
        tables.saturationFactor[i] = pixel.saturation;
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        HsvToRgb({0, 0, pixel.value}, red, green, blue);
        tables.valueByte[i] = red;
    }
    return tables;
}

// Byte of a fraction: times 255, at most 255, truncated.
// Taken by reference: a vector passed by value has a different ABI with and without AVX.
__attribute__((always_inline)) inline Ints ToBytes(const Doubles& fraction) {
    Doubles scaled = fraction * 255;
    scaled = scaled > 255 ? Doubles{255, 255, 255, 255} : scaled;
    return __builtin_convertvector(scaled, Ints);
}

// Where the value, the changing channel and the smallest channel go, by hue sector.
constexpr uint8_t kRedFrom[6] = {0, 1, 2, 2, 1, 0};
constexpr uint8_t kGreenFrom[6] = {1, 0, 0, 1, 2, 2};
constexpr uint8_t kBlueFrom[6] = {2, 2, 1, 0, 0, 1};

__attribute__((target_clones("avx2", "default"))) void AdjustRow(const Tables& t, int width,
                                                                 uint8_t* row) {
    for (int x = 0; x < width; x += kLanes) {
        int largest[kLanes];
        bool grey[kLanes];
        Doubles v0;
        Doubles m0;
        Doubles a;
        Doubles c;
        Doubles offset;
        Doubles factor;
        Doubles value;
        for (int k = 0; k < kLanes; ++k) {
            const uint8_t* p = row + std::min(x + k, width - 1) * 3;
            const int b = p[0];
            const int g = p[1];
            const int r = p[2];
            const int high = std::max(r, std::max(g, b));
            const int low = std::min(r, std::min(g, b));
            largest[k] = high;
            grey[k] = high == low;
            // The tests are made in the order red, green, blue.
            const int first = high == r ? g : high == g ? b : r;
            const int second = high == r ? b : high == g ? r : g;
            offset[k] = high == r ? 0 : high == g ? 120 : 240;
            v0[k] = t.fraction[static_cast<size_t>(high)];
            m0[k] = t.fraction[static_cast<size_t>(low)];
            a[k] = t.fraction[static_cast<size_t>(first)];
            c[k] = t.fraction[static_cast<size_t>(second)];
            factor[k] = t.saturationFactor[static_cast<size_t>(high)];
            value[k] = t.value[static_cast<size_t>(high)];
        }
        Doubles range = v0 - m0;
        // Grey lanes are replaced below; keep their arithmetic finite.
        range = range == 0 ? Doubles{1, 1, 1, 1} : range;
        const Doubles s = range / v0 * factor;
        Doubles hue = 60 * (a - c) / range + offset;
        hue = hue < 0 ? hue + 360 : hue;
        const Doubles sector = hue / 60;
        Ints i = __builtin_convertvector(sector, Ints);
        i = i == 6 ? Ints{0, 0, 0, 0} : i;
        const Doubles f = sector - __builtin_convertvector(i, Doubles);
        const Doubles p = value * (1 - s);
        const Doubles q = value * (1 - s * f);
        const Doubles tt = value * (1 - s * (1 - f));
        const Longs odd = __builtin_convertvector(i & 1, Longs);
        const Ints changing = ToBytes(odd != 0 ? q : tt);
        const Ints smallest = ToBytes(p);
        const int count = std::min(kLanes, width - x);
        for (int k = 0; k < count; ++k) {
            uint8_t* out = row + (x + k) * 3;
            const uint8_t valueByte = t.valueByte[static_cast<size_t>(largest[k])];
            if (grey[k]) {
                out[0] = out[1] = out[2] = valueByte;
                continue;
            }
            const uint8_t parts[3] = {valueByte, static_cast<uint8_t>(changing[k]),
                                      static_cast<uint8_t>(smallest[k])};
            const size_t sectorIndex = static_cast<size_t>(i[k]);
            out[2] = parts[kRedFrom[sectorIndex]];
            out[1] = parts[kGreenFrom[sectorIndex]];
            out[0] = parts[kBlueFrom[sectorIndex]];
        }
    }
}

}  // namespace

void AdjustPixels(int rows, int brightness, int contrast, int width, uint8_t* pixels) {
    if (rows <= 0 || width <= 0) return;
    const Tables tables = MakeTables(brightness, contrast);
    const size_t stride = RowStride(width);
    for (int y = 0; y < rows; ++y)
        AdjustRow(tables, width, pixels + static_cast<size_t>(y) * stride);
}
