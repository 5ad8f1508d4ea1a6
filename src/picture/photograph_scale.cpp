#include "picture/photograph_scale.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "picture/orientation.h"
#include "picture/weighted_rows.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Sinc(double x) {
    if (x == 0) return 1;
    const double angle = kPi * x;
    return std::sin(angle) / angle;
}

double Lanczos3(double t) {
    t = std::fabs(t);
    return t < 3 ? Sinc(t) * Sinc(t / 3) : 0;
}

// Mitchell-Netravali with B = C = 1/3.
double Mitchell(double t) {
    t = std::fabs(t);
    if (t < 1) return (7 * t * t * t - 12 * t * t + 16.0 / 3) / 6;
    if (t < 2) return (-7.0 / 3 * t * t * t + 12 * t * t - 20 * t + 32.0 / 3) / 6;
    return 0;
}

// The source pixels and weights of each target pixel along one axis: target pixel i is
// the sum over n < count[i] of weights[offset[i] + n] times source pixel first[i] + n.
struct AxisFilter {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<size_t> offset;
    std::vector<float> weights;
    int sourceBegin = 0;
    int sourceEnd = 0;
};

// `targets` pixels made from `length` pixels from `start` on, out of the pixels from
// `low` to `high`.
AxisFilter MakeFilter(int start, int length, int low, int high, int targets) {
    const double scale = static_cast<double>(length) / targets;
    const bool reducing = scale > 1;
    const double widen = std::max(scale, 1.0);
    const double support = (reducing ? 3 : 2) * widen;
    AxisFilter filter;
    filter.first.reserve(static_cast<size_t>(targets));
    filter.count.reserve(static_cast<size_t>(targets));
    filter.offset.reserve(static_cast<size_t>(targets));
    std::vector<double> taps;
    for (int i = 0; i < targets; ++i) {
        const double centre = start + (i + 0.5) * scale - 0.5;
        const int lo = std::max(low, static_cast<int>(std::ceil(centre - support)));
        const int hi = std::min(high, static_cast<int>(std::floor(centre + support)));
        taps.clear();
        double sum = 0;
        for (int j = lo; j <= hi; ++j) {
            const double t = (j - centre) / widen;
            const double weight = reducing ? Lanczos3(t) : Mitchell(t);
            taps.push_back(weight);
            sum += weight;
        }
        filter.offset.push_back(filter.weights.size());
        // The weights that lie inside the picture always add up to more than zero; the
        // guard keeps a rounding accident from dividing by it.
        if (taps.empty() || sum <= 0) {
            const int nearest = std::clamp(static_cast<int>(std::lround(centre)), low, high);
            filter.first.push_back(nearest);
            filter.count.push_back(1);
            filter.weights.push_back(1);
            continue;
        }
        filter.first.push_back(lo);
        filter.count.push_back(static_cast<int>(taps.size()));
        for (const double weight : taps) filter.weights.push_back(static_cast<float>(weight / sum));
    }
    filter.sourceBegin = *std::min_element(filter.first.begin(), filter.first.end());
    filter.sourceEnd = 0;
    for (int i = 0; i < targets; ++i) {
        filter.sourceEnd = std::max(filter.sourceEnd, filter.first[static_cast<size_t>(i)] +
                                                          filter.count[static_cast<size_t>(i)]);
    }
    return filter;
}

// The horizontal pass over one row of vertical sums: blue, green and red of a pixel in the
// lanes of one register (the fourth lane, the next pixel's blue, is dropped). `sums` holds
// one float more than its pixels, so that the last pixel's load stays inside it.
void FilterRow(const AxisFilter& columns, const float* sums, uint8_t* out, size_t width) {
    for (size_t x = 0; x < width; ++x, out += 3) {
        const float* in = sums + static_cast<size_t>(columns.first[x] - columns.sourceBegin) * 3;
        const float* weight = columns.weights.data() + columns.offset[x];
        __m128 sum = _mm_setzero_ps();
        for (int n = 0; n < columns.count[x]; ++n, in += 3) {
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(weight[n]), _mm_loadu_ps(in)));
        }
        // Rounded, then saturated to 0..255 by the two packs.
        const __m128i words = _mm_packs_epi32(_mm_cvtps_epi32(sum), _mm_setzero_si128());
        const auto bytes =
            static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, _mm_setzero_si128())));
        out[0] = static_cast<uint8_t>(bytes);
        out[1] = static_cast<uint8_t>(bytes >> 8);
        out[2] = static_cast<uint8_t>(bytes >> 16);
    }
}

}  // namespace

void ScalePhotograph(const PictureSurface& source, PictureRect from, PictureSurface& target,
                     ScaleEdges edges) {
    if (!source.HoldsPicture() || !target.HoldsPicture()) return;
    if (from.width <= 0 || from.height <= 0 || from.left < 0 || from.top < 0 ||
        from.left > source.width - from.width || from.top > source.height - from.height) {
        return;
    }
    const bool partOnly = edges == ScaleEdges::kPartOnly;
    const AxisFilter columns =
        MakeFilter(from.left, from.width, partOnly ? from.left : 0,
                   partOnly ? from.left + from.width - 1 : source.width - 1, target.width);
    const AxisFilter rows =
        MakeFilter(from.top, from.height, partOnly ? from.top : 0,
                   partOnly ? from.top + from.height - 1 : source.height - 1, target.height);
    const size_t sumsLength = static_cast<size_t>(columns.sourceEnd - columns.sourceBegin) * 3;
    std::vector<float> sums(sumsLength + 1);
    for (int y = 0; y < target.height; ++y) {
        const size_t at = static_cast<size_t>(y);
        const float* weight = rows.weights.data() + rows.offset[at];
        for (int n = 0; n < rows.count[at]; ++n) {
            const uint8_t* line = source.RowFromTop(rows.first[at] + n) +
                                  static_cast<size_t>(columns.sourceBegin) * 3;
            // The vertical pass, once per contributing row.
            (n == 0 ? SetFloatWeighted : AddFloatWeighted)(sums.data(), line, sumsLength,
                                                           weight[n]);
        }
        FilterRow(columns, sums.data(), target.RowFromTop(y), static_cast<size_t>(target.width));
    }
}

void ScalePhotographUpright(const PictureSurface& stored, PictureRect from, int orientation,
                            PictureSurface& target) {
    if (orientation == kUpright || !target.HoldsPicture()) {
        ScalePhotograph(stored, from, target);
        return;
    }
    PictureSurface scaled;
    scaled.Create(SwapsSides(orientation) ? target.height : target.width,
                  SwapsSides(orientation) ? target.width : target.height, kWhite);
    ScalePhotograph(stored, from, scaled);
    TurnUpright(scaled, orientation);
    target = std::move(scaled);
}
