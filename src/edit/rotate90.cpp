#include <algorithm>
#include <cstring>
#include <utility>

#include "edit/rotate.h"

namespace {

// A tile of 128 destination rows by 512 pixels: its source and destination rows both stay
// in the second-level cache, and each destination row is written from left to right, so
// its cache lines fill before they leave. Measured best among tile shapes on 24 MP.
constexpr int kTileRows = 128;
constexpr int kTilePixels = 512;

// Destination rows x0..x1, pixels k0..k1: pixel k of row x is pixel x of source row
// h-1-k (rows in memory, bottom first). A pixel moves as four bytes, the fourth landing on
// the next pixel of the row before that one is written; the caller keeps the last source
// column and the last destination pixel of each row out, as there the fourth byte may
// lie past the picture or on a pixel already written.
void TurnTile(const uint8_t* source, size_t sourceStride, int h, uint8_t* target,
              size_t targetStride, int x0, int x1, int k0, int k1) {
    for (int x = x0; x < x1; ++x) {
        uint8_t* out = target + static_cast<size_t>(x) * targetStride + static_cast<size_t>(k0) * 3;
        const uint8_t* in =
            source + static_cast<size_t>(h - 1 - k0) * sourceStride + static_cast<size_t>(x) * 3;
        for (int k = k0; k < k1; ++k, out += 3, in -= sourceStride) {
            uint32_t pixel;
            std::memcpy(&pixel, in, 4);
            std::memcpy(out, &pixel, 4);
        }
    }
}

// The same three bytes at a time, for the edges TurnTile leaves.
void TurnPixel(const uint8_t* source, size_t sourceStride, int h, uint8_t* target,
               size_t targetStride, int x, int k) {
    std::memcpy(target + static_cast<size_t>(x) * targetStride + static_cast<size_t>(k) * 3,
                source + static_cast<size_t>(h - 1 - k) * sourceStride + static_cast<size_t>(x) * 3,
                3);
}

}  // namespace

void RotateSurface90(PictureSurface& picture) {
    if (!picture.HoldsPicture()) return;
    const int w = picture.width;
    const int h = picture.height;
    PictureSurface turned;
    turned.width = h;
    turned.height = w;
    turned.pixels.resize(turned.Stride() * static_cast<size_t>(w));
    const size_t sourceStride = picture.Stride();
    const size_t targetStride = turned.Stride();
    const uint8_t* source = picture.pixels.data();
    uint8_t* target = turned.pixels.data();
    const int innerW = w - 1;
    const int innerH = h - 1;
    for (int x0 = 0; x0 < innerW; x0 += kTileRows) {
        const int x1 = std::min(innerW, x0 + kTileRows);
        for (int k0 = 0; k0 < innerH; k0 += kTilePixels) {
            TurnTile(source, sourceStride, h, target, targetStride, x0, x1, k0,
                     std::min(innerH, k0 + kTilePixels));
        }
        for (int x = x0; x < x1; ++x)
            TurnPixel(source, sourceStride, h, target, targetStride, x, innerH);
    }
    for (int k = 0; k < h; ++k) TurnPixel(source, sourceStride, h, target, targetStride, innerW, k);
    // Row padding is zero, as everywhere else.
    const size_t used = static_cast<size_t>(h) * 3;
    if (used < targetStride) {
        for (int x = 0; x < w; ++x) {
            std::memset(target + static_cast<size_t>(x) * targetStride + used, 0,
                        targetStride - used);
        }
    }
    picture = std::move(turned);
}

namespace {

// The picture upside down: memory row y becomes row h-1-y, pixel x becomes pixel w-1-x.
void TurnSurface180(PictureSurface& picture) {
    const size_t stride = picture.Stride();
    const int w = picture.width;
    const int h = picture.height;
    // Zeroed, so the row padding stays zero.
    PixelBytes turned(picture.pixels.size(), 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = picture.pixels.data() + static_cast<size_t>(y) * stride;
        uint8_t* out = turned.data() + static_cast<size_t>(h - 1 - y) * stride +
                       static_cast<size_t>(w - 1) * 3;
        for (int x = 0; x < w; ++x, in += 3, out -= 3) std::memcpy(out, in, 3);
    }
    picture.pixels = std::move(turned);
}

}  // namespace

void TurnSurface(PictureSurface& picture, QuarterTurn turn) {
    if (!picture.HoldsPicture()) return;
    if (turn != QuarterTurn::kHalf) RotateSurface90(picture);
    if (turn != QuarterTurn::kLeft) TurnSurface180(picture);
}
