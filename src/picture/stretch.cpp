#include "picture/stretch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "picture/weighted_rows.h"

namespace {

// Longer sides would overflow the integer weights below; such rectangles draw nothing.
constexpr int64_t kMaxLength = int64_t{1} << 23;

// The source pixels that make up one target pixel along one axis: `count` consecutive
// pixels from `first`, with their weights from `offset` on in the axis's weight list.
struct Span {
    int64_t first;
    int64_t count;
    size_t offset;
};

// How one axis of the target is made from one axis of the source. Every span's weights
// add up to `total`, so a pixel is its weighted sum divided by the two axes' totals.
struct AxisMap {
    std::vector<Span> spans;
    std::vector<uint32_t> weights;
    uint64_t total = 0;
    int64_t sourceBegin = 0;
    int64_t sourceEnd = 0;
};

void AddSpan(AxisMap& map, int64_t first, std::initializer_list<int64_t> weights) {
    map.spans.push_back({first, static_cast<int64_t>(weights.size()), map.weights.size()});
    for (const int64_t weight : weights) map.weights.push_back(static_cast<uint32_t>(weight));
}

// Target pixels [begin, end) of a run of `target` pixels made from `source` pixels.
AxisMap MapAxis(int64_t source, int64_t target, int64_t begin, int64_t end) {
    AxisMap map;
    map.spans.reserve(static_cast<size_t>(end - begin));
    if (target <= source) {
        // Area average, in units of 1/target source pixel: target pixel i covers
        // [i*source, (i+1)*source) and source pixel j covers [j*target, (j+1)*target).
        map.total = static_cast<uint64_t>(source);
        for (int64_t i = begin; i < end; ++i) {
            const int64_t start = i * source;
            const int64_t stop = start + source;
            const int64_t first = start / target;
            const int64_t last = (stop - 1) / target;
            map.spans.push_back({first, last - first + 1, map.weights.size()});
            for (int64_t j = first; j <= last; ++j) {
                const int64_t overlap =
                    std::min(stop, (j + 1) * target) - std::max(start, j * target);
                map.weights.push_back(static_cast<uint32_t>(overlap));
            }
        }
    } else {
        // Bilinear between pixel centres, in units of 1/(2*target) source pixel: the centre
        // of target pixel i lies at (2i+1)*source - target; edges repeat the outer pixels.
        const int64_t unit = 2 * target;
        map.total = static_cast<uint64_t>(unit);
        for (int64_t i = begin; i < end; ++i) {
            const int64_t at = (2 * i + 1) * source - target;
            const int64_t left = at / unit;
            const int64_t fraction = at % unit;
            if (at <= 0) {
                AddSpan(map, 0, {unit});
            } else if (left >= source - 1) {
                AddSpan(map, source - 1, {unit});
            } else if (fraction == 0) {
                AddSpan(map, left, {unit});
            } else {
                AddSpan(map, left, {unit - fraction, fraction});
            }
        }
    }
    map.sourceBegin = map.spans.front().first;
    map.sourceEnd = map.spans.back().first + map.spans.back().count;
    return map;
}

// Rounded quotients by one fixed total. A division per colour would take half the stretch's
// time; the reciprocal's estimate is off by at most one and is corrected to the exact value.
class RoundingDivider {
  public:
    explicit RoundingDivider(uint64_t total)
        : total_(total), half_(total / 2), reciprocal_(1.0 / static_cast<double>(total)) {}

    uint8_t operator()(uint64_t sum) const {
        const uint64_t n = sum + half_;
        auto quotient = static_cast<uint64_t>(static_cast<double>(n) * reciprocal_);
        if (quotient * total_ > n) {
            --quotient;
        } else if ((quotient + 1) * total_ <= n) {
            ++quotient;
        }
        return static_cast<uint8_t>(quotient);
    }

  private:
    uint64_t total_;
    uint64_t half_;
    double reciprocal_;
};

}  // namespace

void StretchPicture(const PictureSurface& source, PictureRect from, PictureSurface& target,
                    PictureRect to) {
    if (!source.HoldsPicture() || !target.HoldsPicture()) return;
    if (from.width <= 0 || from.height <= 0 || from.left < 0 || from.top < 0 ||
        from.left > source.width - from.width || from.top > source.height - from.height) {
        return;
    }
    if (to.width <= 0 || to.height <= 0) return;
    if (std::max({from.width, from.height, to.width, to.height}) > kMaxLength) return;

    // The drawn part of `to`, relative to its top-left corner.
    const int64_t x0 = std::max<int64_t>(0, -int64_t{to.left});
    const int64_t x1 = std::min<int64_t>(to.width, int64_t{target.width} - to.left);
    const int64_t y0 = std::max<int64_t>(0, -int64_t{to.top});
    const int64_t y1 = std::min<int64_t>(to.height, int64_t{target.height} - to.top);
    if (x0 >= x1 || y0 >= y1) return;

    if (from.width == to.width && from.height == to.height) {
        for (int64_t y = y0; y < y1; ++y) {
            std::memcpy(target.RowFromTop(static_cast<int>(to.top + y)) + (to.left + x0) * 3,
                        source.RowFromTop(static_cast<int>(from.top + y)) + (from.left + x0) * 3,
                        static_cast<size_t>(x1 - x0) * 3);
        }
        return;
    }

    const AxisMap columns = MapAxis(from.width, to.width, x0, x1);
    const AxisMap rows = MapAxis(from.height, to.height, y0, y1);
    const RoundingDivider rounded(columns.total * rows.total);
    const size_t sumsLength = static_cast<size_t>(columns.sourceEnd - columns.sourceBegin) * 3;
    std::vector<uint32_t> sums(sumsLength);

    for (size_t r = 0; r < rows.spans.size(); ++r) {
        // Vertical pass: the weighted sum of this target row's source rows.
        const Span& rowSpan = rows.spans[r];
        for (int64_t n = 0; n < rowSpan.count; ++n) {
            const uint8_t* line =
                source.RowFromTop(static_cast<int>(from.top + rowSpan.first + n)) +
                (from.left + columns.sourceBegin) * 3;
            const uint32_t weight = rows.weights[rowSpan.offset + n];
            (n == 0 ? SetWeighted : AddWeighted)(sums.data(), line, sumsLength, weight);
        }
        // Horizontal pass over the sums.
        uint8_t* out = target.RowFromTop(static_cast<int>(to.top + y0 + r)) + (to.left + x0) * 3;
        for (const Span& span : columns.spans) {
            const uint32_t* in = sums.data() + (span.first - columns.sourceBegin) * 3;
            const uint32_t* weight = columns.weights.data() + span.offset;
            uint64_t blue = 0;
            uint64_t green = 0;
            uint64_t red = 0;
            for (int64_t n = 0; n < span.count; ++n, in += 3) {
                blue += uint64_t{weight[n]} * in[0];
                green += uint64_t{weight[n]} * in[1];
                red += uint64_t{weight[n]} * in[2];
            }
            out[0] = rounded(blue);
            out[1] = rounded(green);
            out[2] = rounded(red);
            out += 3;
        }
    }
}
