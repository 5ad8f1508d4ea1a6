/*
 * Finds the orientation in an EXIF block and maps rectangles and whole pictures between the stored
 * and the upright layout. One point mapping, Upright, serves both jobs: UprightRect sends two
 * corners through it, and TurnUpright runs it with the inverse orientation to find the stored
 * pixel behind each upright one. The tag reader falls back to upright whenever the structure does
 * not hold together, so a bad block never makes a picture unreadable.
 */
#include "picture/orientation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr size_t kEntryBytes = 12;

// Reads of the TIFF structure, in its byte order, that never pass its end.
class TiffBytes {
  public:
    TiffBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ReadOrder() {
        // Eight bytes cover the byte order, the number 42 and the directory offset, so Long(4)
        // needs no check of its own after this succeeds.
        if (size_ < 8) return false;
        if (data_[0] == 'I' && data_[1] == 'I') {
            little_ = true;
        } else if (data_[0] != 'M' || data_[1] != 'M') {
            return false;
        }
        // Reading 42 also proves the byte order: the same two bytes taken the other way round give
        // 10752.
        return Short(2) == 42;
    }
    // Short and Long check nothing themselves, so this must pass first. Subtracting instead of
    // adding keeps a huge offset from wrapping: with 100 bytes, 12 at offset 90 fail because only
    // 10 are left.
    bool Holds(size_t at, size_t bytes) const { return at <= size_ && bytes <= size_ - at; }
    uint16_t Short(size_t at) const {
        return static_cast<uint16_t>(little_ ? data_[at] | data_[at + 1] << 8
                                             : data_[at] << 8 | data_[at + 1]);
    }
    uint32_t Long(size_t at) const {
        const uint32_t high = little_ ? Short(at + 2) : Short(at);
        const uint32_t low = little_ ? Short(at) : Short(at + 2);
        return high << 16 | low;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    bool little_ = false;
};

// Where stored pixel (x, y) of a width x height picture lands in the upright picture.
PicturePoint Upright(int x, int y, int orientation, int width, int height) {
    // For 5 to 8 the result lies in a height x width picture. With a 4 x 3 picture and orientation
    // 6, the stored top-left (0, 0) lands at (2, 0), the top-right of the 3 x 4 upright one.
    switch (orientation) {
        case 2:
            return {width - 1 - x, y};
        case 3:
            return {width - 1 - x, height - 1 - y};
        case 4:
            return {x, height - 1 - y};
        case 5:
            return {y, x};
        case 6:
            return {height - 1 - y, x};
        case 7:
            return {height - 1 - y, width - 1 - x};
        case 8:
            return {y, width - 1 - x};
        default:
            return {x, y};
    }
}

}  // namespace

int ExifOrientation(const uint8_t* tiff, size_t size) {
    TiffBytes bytes(tiff, size);
    if (!bytes.ReadOrder()) return kUpright;
    // Only the first directory, which describes the main picture, is looked at.
    const uint32_t directory = bytes.Long(4);
    if (!bytes.Holds(directory, 2)) return kUpright;
    const uint16_t entries = bytes.Short(directory);
    // A directory that claims more entries than the block holds is damaged as a whole.
    if (!bytes.Holds(directory + 2, size_t{entries} * kEntryBytes)) return kUpright;
    for (uint16_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + size_t{i} * kEntryBytes;
        if (bytes.Short(entry) != kOrientationTag) continue;
        if (bytes.Short(entry + 2) != kShortType || bytes.Long(entry + 4) != 1) return kUpright;
        // A value this short sits in the first two bytes of the entry's four-byte value field, in
        // either byte order.
        const int value = bytes.Short(entry + 8);
        return value >= 1 && value <= 8 ? value : kUpright;
    }
    return kUpright;
}

PictureRect UprightRect(PictureRect rect, int orientation, int width, int height) {
    // Opposite corners stay opposite under every orientation, but may trade places, hence min and
    // abs. The far corner is the last pixel inside, so the rectangle must not be empty. In a 4 x 3
    // picture with orientation 6, {0, 0, 2, 1} gives corners (2, 0) and (2, 1), so {2, 0, 1, 2}.
    const PicturePoint a = Upright(rect.left, rect.top, orientation, width, height);
    const PicturePoint b =
        Upright(rect.left + rect.width - 1, rect.top + rect.height - 1, orientation, width, height);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
            std::abs(a.y - b.y) + 1};
}

void TurnUpright(PictureSurface& picture, int orientation) {
    if (orientation == kUpright || orientation < 1 || orientation > 8 || !picture.HoldsPicture()) {
        return;
    }
    const int width = picture.width;
    const int height = picture.height;
    PictureSurface upright;
    upright.width = SwapsSides(orientation) ? height : width;
    upright.height = SwapsSides(orientation) ? width : height;
    upright.pixels.resize(upright.Stride() * static_cast<size_t>(upright.height));
    // Upright pixel (x, y) comes from a stored pixel that moves by one fixed step as x grows.
    const int back = InverseOrientation(orientation);
    // Rows are stored bottom first: with height 3 and a stride of 12, point (1, 0) is at 2 * 12 +
    // 3 = 27. The result is signed because steps between pixels can be negative.
    const auto address = [&](PicturePoint p) {
        return static_cast<ptrdiff_t>(height - 1 - p.y) * static_cast<ptrdiff_t>(picture.Stride()) +
               static_cast<ptrdiff_t>(p.x) * 3;
    };
    // Tiles keep the rows a quarter turn reads across within the cache.
    constexpr int kTile = 64;
    for (int y0 = 0; y0 < upright.height; y0 += kTile) {
        const int y1 = std::min(upright.height, y0 + kTile);
        for (int x0 = 0; x0 < upright.width; x0 += kTile) {
            const int x1 = std::min(upright.width, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                const ptrdiff_t first =
                    address(Upright(x0, y, back, upright.width, upright.height));
                // Orientation 2 gives a step of -3, orientation 6 one whole stride forward. A tile
                // one pixel wide has no second pixel to measure, and needs no step.
                const ptrdiff_t step =
                    x1 - x0 > 1
                        ? address(Upright(x0 + 1, y, back, upright.width, upright.height)) - first
                        : 0;
                uint8_t* out = upright.RowFromTop(y) + static_cast<ptrdiff_t>(x0) * 3;
                ptrdiff_t at = first;
                for (int x = x0; x < x1; ++x, at += step, out += 3) {
                    std::memcpy(out, picture.pixels.data() + at, 3);
                }
            }
        }
    }
    // The tiles write pixels only, so the padding at the end of each row is cleared here.
    for (int y = 0; y < upright.height; ++y) {
        uint8_t* row = upright.RowFromTop(y);
        std::fill(row + static_cast<size_t>(upright.width) * 3, row + upright.Stride(), uint8_t{0});
    }
    // The source is read until the last tile, so it is replaced only now; both pictures are in
    // memory until then.
    picture = std::move(upright);
}
