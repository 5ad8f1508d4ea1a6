#include <algorithm>
#include <cstring>

#include "edit/rotate.h"

namespace {

// Square tiles keep both the rows read and the rows written in the cache.
constexpr int kTile = 32;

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
    // Pixel x of the row k-th from the top lands in memory row x, pixel k.
    for (int k0 = 0; k0 < h; k0 += kTile) {
        const int k1 = std::min(h, k0 + kTile);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(w, x0 + kTile);
            for (int x = x0; x < x1; ++x) {
                uint8_t* out = target + static_cast<size_t>(x) * targetStride;
                for (int k = k0; k < k1; ++k) {
                    const uint8_t* in =
                        source + static_cast<size_t>(h - 1 - k) * sourceStride + x * 3;
                    out[k * 3] = in[0];
                    out[k * 3 + 1] = in[1];
                    out[k * 3 + 2] = in[2];
                }
            }
        }
    }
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
