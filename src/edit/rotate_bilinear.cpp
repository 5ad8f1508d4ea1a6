#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "edit/rotate.h"
#include "edit/row_bands.h"

// The source position of a destination pixel has 10 fraction bits, so the bilinear weights
// are multiples of 1/1024 and the double-precision sum is exactly an integer over 2^20: the
// integer sum below gives the very same bytes.
namespace {

struct Turn {
    int w;
    int h;
    int sine;
    int cosine;
    int cx;
    int cy;
    size_t stride;
};

Turn MakeTurn(int w, int h, double angle) {
    return {w,
            h,
            static_cast<int>(std::sin(angle) * 1024),
            static_cast<int>(std::cos(angle) * 1024),
            w / 2,
            h / 2,
            RowStride(w)};
}

uint8_t ClampedByte(int64_t value) {
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// One destination pixel from its source position in 1/1024 pixels; false when it lies
// outside the source. Near the last column and row the weights leave 0..1 (extrapolation).
inline bool SampleEdge(const Turn& t, const uint8_t* source, int64_t nx, int64_t ny, uint8_t* out) {
    int64_t ix = nx / 1024;
    int64_t iy = ny / 1024;
    if (ix < 0 || ix >= t.w || iy < 0 || iy >= t.h) return false;
    ix = std::min<int64_t>(ix, std::max(0, t.w - 2));
    iy = std::min<int64_t>(iy, std::max(0, t.h - 2));
    const int64_t a = nx - ix * 1024;
    const int64_t b = ny - iy * 1024;
    const int64_t ix1 = std::min<int64_t>(ix + 1, t.w - 1);
    const int64_t iy1 = std::min<int64_t>(iy + 1, t.h - 1);
    const uint8_t* row0 = source + static_cast<size_t>(iy) * t.stride;
    const uint8_t* row1 = source + static_cast<size_t>(iy1) * t.stride;
    for (int c = 0; c < 3; ++c) {
        const int64_t top = row0[ix * 3 + c] * (1024 - a) + row0[ix1 * 3 + c] * a;
        const int64_t bottom = row1[ix * 3 + c] * (1024 - a) + row1[ix1 * 3 + c] * a;
        out[c] = ClampedByte((top * (1024 - b) + bottom * b) / (1 << 20));
    }
    return true;
}

// Floor and ceiling of n / d for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}

// The columns i, as a range [first, end), for which low <= start + step * i < high.
struct Columns {
    int64_t first;
    int64_t end;
};
Columns ColumnsWithin(int64_t start, int64_t step, int64_t low, int64_t high, int64_t count) {
    if (step == 0) return start >= low && start < high ? Columns{0, count} : Columns{0, 0};
    if (step > 0) return {CeilDiv(low - start, step), CeilDiv(high - start, step)};
    return {FloorDiv(start - high, -step) + 1, FloorDiv(start - low, -step) + 1};
}

// The hardware prefetcher does not follow a slanted walk through the source rows, so the
// loop asks for what the destination row this far below will read at the same column.
constexpr int kAhead = 8;

// Inside a row's interior all four neighbours exist and both weights lie in 0..1023, so
// the loop needs no tests. A pixel's upper and lower pair become 16-bit lanes in channel
// order, with one multiply-add per row for the horizontal weights and one 32-bit multiply
// for the vertical ones. Processors without SSE4.1 sample every column as the edges are.
// Each pair is read as eight bytes, the upper from its first byte and the lower from two
// bytes before its first: the upper row is never the last row nor the lower the first, so
// neither read leaves the source.
__attribute__((target("sse4.1"))) void TurnInterior(const Turn& t, const uint8_t* source,
                                                    int64_t nx, int64_t ny, int count,
                                                    uint8_t* out) {
    const size_t stride = t.stride;
    const int cosine = t.cosine;
    const int sine = t.sine;
    const intptr_t ahead =
        static_cast<intptr_t>(((int64_t{cosine} * kAhead) >> 10) * static_cast<int64_t>(stride) -
                              ((int64_t{sine} * kAhead) >> 10) * 3);
    // Bytes b0 g0 r0 b1 g1 r1 to the word pairs (b0 b1) (g0 g1) (r0 r1).
    const __m128i spread = _mm_setr_epi8(0, -1, 3, -1, 1, -1, 4, -1, 2, -1, 5, -1, -1, -1, -1, -1);
    const __m128i spreadLower =
        _mm_setr_epi8(2, -1, 5, -1, 3, -1, 6, -1, 4, -1, 7, -1, -1, -1, -1, -1);
    const __m128i pack = _mm_setr_epi8(0, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    for (int i = 0; i < count; ++i, nx += cosine, ny += sine, out += 3) {
        const int a = static_cast<int>(nx & 1023);
        const int b = static_cast<int>(ny & 1023);
        const uint8_t* p =
            source + static_cast<size_t>(ny >> 10) * stride + static_cast<size_t>(nx >> 10) * 3;
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<intptr_t>(p) + ahead));
        const __m128i across = _mm_set1_epi32((a << 16) | (1024 - a));
        const __m128i upper = _mm_madd_epi16(
            _mm_shuffle_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), spread), across);
        const __m128i lower = _mm_madd_epi16(
            _mm_shuffle_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride - 2)),
                             spreadLower),
            across);
        // upper · (1024 − b) + lower · b with one multiply.
        const __m128i sum =
            _mm_add_epi32(_mm_slli_epi32(upper, 10),
                          _mm_mullo_epi32(_mm_sub_epi32(lower, upper), _mm_set1_epi32(b)));
        const int bytes = _mm_cvtsi128_si32(_mm_shuffle_epi8(_mm_srli_epi32(sum, 20), pack));
        std::memcpy(out, &bytes, 3);
    }
}

void TurnRows(const Turn& t, const uint8_t* source, uint8_t* destination, int firstRow,
              int endRow) {
    static const bool sse41 = __builtin_cpu_supports("sse4.1");
    const int64_t xLimit = int64_t{t.w - 1} * 1024;
    const int64_t yLimit = int64_t{t.h - 1} * 1024;
    for (int j = firstRow; j < endRow; ++j) {
        const int64_t dy = j - t.cy;
        const int64_t nx0 = int64_t{t.cx} * 1024 - int64_t{t.cosine} * t.cx - t.sine * dy;
        const int64_t ny0 = int64_t{t.cy} * 1024 - int64_t{t.sine} * t.cx + t.cosine * dy;
        const Columns alongX = ColumnsWithin(nx0, t.cosine, 0, xLimit, t.w);
        const Columns alongY = ColumnsWithin(ny0, t.sine, 0, yLimit, t.w);
        const int64_t first = std::clamp<int64_t>(std::max(alongX.first, alongY.first), 0, t.w);
        const int64_t end =
            sse41 ? std::clamp<int64_t>(std::min(alongX.end, alongY.end), first, t.w) : first;
        uint8_t* row = destination + static_cast<size_t>(j) * t.stride;
        for (int64_t i = 0; i < first; ++i) {
            SampleEdge(t, source, nx0 + t.cosine * i, ny0 + t.sine * i, row + i * 3);
        }
        if (end > first) {
            TurnInterior(t, source, nx0 + t.cosine * first, ny0 + t.sine * first,
                         static_cast<int>(end - first), row + first * 3);
        }
        for (int64_t i = end; i < t.w; ++i) {
            SampleEdge(t, source, nx0 + t.cosine * i, ny0 + t.sine * i, row + i * 3);
        }
    }
}

}  // namespace

void RotateDibBilinear(int w, int h, const uint8_t* source, uint8_t* destination, double angle,
                       int threads) {
    if (w <= 0 || h <= 0) return;
    const Turn turn = MakeTurn(w, h, angle);
    ForRowBands(h, threads,
                [&](int first, int end) { TurnRows(turn, source, destination, first, end); });
}

void RotateDibBilinearReference(int w, int h, const uint8_t* source, uint8_t* destination,
                                double angle) {
    if (w <= 0 || h <= 0) return;
    const int s = static_cast<int>(std::sin(angle) * 1024);
    const int c = static_cast<int>(std::cos(angle) * 1024);
    const int cx = w / 2;
    const int cy = h / 2;
    const size_t stride = RowStride(w);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int dx = i - cx;
            const int dy = j - cy;
            const double x = cx + static_cast<double>(int64_t{c} * dx - int64_t{s} * dy) / 1024.0;
            const double y = cy + static_cast<double>(int64_t{s} * dx + int64_t{c} * dy) / 1024.0;
            int ix = static_cast<int>(std::trunc(x));
            int iy = static_cast<int>(std::trunc(y));
            if (ix < 0 || ix >= w || iy < 0 || iy >= h) continue;
            // A picture one pixel wide or high has no second column or row to lean on.
            ix = std::min(ix, std::max(0, w - 2));
            iy = std::min(iy, std::max(0, h - 2));
            const int ix1 = std::min(ix + 1, w - 1);
            const int iy1 = std::min(iy + 1, h - 1);
            const double fx = x - ix;
            const double fy = y - iy;
            const auto at = [&](int px, int py, int channel) {
                return static_cast<double>(
                    source[static_cast<size_t>(py) * stride + px * 3 + channel]);
            };
            for (int channel = 0; channel < 3; ++channel) {
                const double top = at(ix, iy, channel) * (1 - fx) + at(ix1, iy, channel) * fx;
                const double bottom = at(ix, iy1, channel) * (1 - fx) + at(ix1, iy1, channel) * fx;
                const double value = top * (1 - fy) + bottom * fy;
                destination[static_cast<size_t>(j) * stride + i * 3 + channel] =
                    ClampedByte(static_cast<int64_t>(std::trunc(value)));
            }
        }
    }
}
