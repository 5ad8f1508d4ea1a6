/*
 * Chooses which part of a photograph fills a slot: CentreCut works in the photograph's full size,
 * and ScaleRect carries such a part over to a reduced decode. Both calculate in 64 bits, since the
 * product of two sizes can exceed an int.
 */
#include "picture/centre_cut.h"

#include <algorithm>
#include <cstdint>

PictureRect CentreCut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    const int64_t sw = sourceWidth;
    const int64_t sh = sourceHeight;
    const int64_t w = targetWidth;
    const int64_t h = targetHeight;
    int64_t cutWidth = sw;
    int64_t cutHeight = sh;
    // Compares the ratios w/h and sw/sh without dividing. For 4000x3000 into 480x480, 1440000 is
    // not above 1920000, so the width is cut to 3000, starting at 500.
    if (w * sh > h * sw) {
        cutHeight = h * sw / w;
    } else {
        cutWidth = w * sh / h;
    }
    // A photograph far narrower than the slot's ratio still gives a row or column to draw.
    cutWidth = std::max<int64_t>(cutWidth, 1);
    cutHeight = std::max<int64_t>(cutHeight, 1);
    return {static_cast<int>((sw - cutWidth) / 2), static_cast<int>((sh - cutHeight) / 2),
            static_cast<int>(cutWidth), static_cast<int>(cutHeight)};
}

namespace {

// Position `at` of `full` units in `held` units, rounded to the nearest.
int64_t Scale(int64_t at, int64_t full, int64_t held) {
    return (at * held + full / 2) / full;
}

}  // namespace

PictureRect ScaleRect(PictureRect rect, int fullWidth, int fullHeight, int pictureWidth,
                      int pictureHeight) {
    if (fullWidth == pictureWidth && fullHeight == pictureHeight) return rect;
    const int64_t left =
        std::min<int64_t>(Scale(rect.left, fullWidth, pictureWidth), pictureWidth - 1);
    const int64_t top =
        std::min<int64_t>(Scale(rect.top, fullHeight, pictureHeight), pictureHeight - 1);
    // The right edge is scaled, not the width, and kept at least one past left; left stops at
    // pictureWidth - 1 so that the clamp's bounds stay in order.
    const int64_t right = std::clamp<int64_t>(
        Scale(int64_t{rect.left} + rect.width, fullWidth, pictureWidth), left + 1, pictureWidth);
    const int64_t bottom = std::clamp<int64_t>(
        Scale(int64_t{rect.top} + rect.height, fullHeight, pictureHeight), top + 1, pictureHeight);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}
