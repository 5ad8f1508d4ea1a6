#include "edit/hsv_adjust.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "edit/row_bands.h"
#include "picture/picture_surface.h"

// Four pixels at a time in AVX2: the same arithmetic as the pixel-by-pixel functions, in
// the same order and without fused multiply-adds, so IEEE arithmetic gives the same bits.
// What depends on the largest channel alone comes from tables made with those functions.
// Processors without AVX2, and the last pixels of a row, go through the functions
// themselves.
namespace {

// What depends on the largest channel c alone, in one 32-byte record.
struct alignas(32) ByLargest {
    double fraction;  // c / 255
    double factor;    // what a saturation is multiplied by
    double value;     // the adjusted value
    double unused;
};

struct Tables {
    std::array<double, 256> fraction;  // c / 255
    std::array<ByLargest, 256> largest;
};

Tables MakeTables(int brightness, int contrast) {
    Tables tables;
    for (int c = 0; c < 256; ++c) {
        const size_t i = static_cast<size_t>(c);
        tables.fraction[i] = c / 255.0;
        HsvPixel pixel{0, 1, c / 255.0};
        AdjustHsv(pixel, brightness, contrast);
        tables.largest[i] = {c / 255.0, pixel.saturation, pixel.value, 0};
    }
    return tables;
}

// The saturation before adjustment of every pair of largest and smallest channel, at
// largest * 256 + smallest: it does not depend on the settings, and a division fewer per
// pixel is a third of the time.
const std::vector<double>& Saturations() {
    static const std::vector<double> saturations = [] {
        std::vector<double> made(256 * 256, 0.0);
        for (int high = 1; high < 256; ++high) {
            const double v = high / 255.0;
            for (int low = 0; low < high; ++low) {
                made[static_cast<size_t>(high * 256 + low)] = (v - low / 255.0) / v;
            }
        }
        return made;
    }();
    return saturations;
}

void AdjustPixel(int brightness, int contrast, uint8_t* pixel) {
    HsvPixel hsv = RgbToHsv(pixel[2], pixel[1], pixel[0]);
    AdjustHsv(hsv, brightness, contrast);
    HsvToRgb(hsv, pixel[2], pixel[1], pixel[0]);
}

// Byte of a fraction: times 255, between 0 and 255, truncated, as the pixel-by-pixel
// conversion does.
__attribute__((target("avx2"))) inline __m128i ToBytes(__m256d fraction) {
    const __m256d scaled = _mm256_mul_pd(fraction, _mm256_set1_pd(255));
    const __m256d bounded =
        _mm256_max_pd(_mm256_min_pd(scaled, _mm256_set1_pd(255)), _mm256_setzero_pd());
    return _mm256_cvttpd_epi32(bounded);
}

// Table entries for four lanes. Separate loads: gather instructions are many times slower
// on processors patched against leaks through them.
__attribute__((target("avx2"))) inline __m256d Lookup(const std::array<double, 256>& table,
                                                      const int* at) {
    return _mm256_setr_pd(table[static_cast<size_t>(at[0])], table[static_cast<size_t>(at[1])],
                          table[static_cast<size_t>(at[2])], table[static_cast<size_t>(at[3])]);
}

__attribute__((target("avx2"))) inline __m256d Lookup(const std::vector<double>& table,
                                                      const int* at) {
    return _mm256_setr_pd(table[static_cast<size_t>(at[0])], table[static_cast<size_t>(at[1])],
                          table[static_cast<size_t>(at[2])], table[static_cast<size_t>(at[3])]);
}

// The records of four lanes turned into one vector per field.
struct LargestLanes {
    __m256d fraction;
    __m256d factor;
    __m256d value;
};
__attribute__((target("avx2"))) inline LargestLanes Lookup(const std::array<ByLargest, 256>& table,
                                                           const int* at) {
    const __m256d r0 = _mm256_load_pd(&table[static_cast<size_t>(at[0])].fraction);
    const __m256d r1 = _mm256_load_pd(&table[static_cast<size_t>(at[1])].fraction);
    const __m256d r2 = _mm256_load_pd(&table[static_cast<size_t>(at[2])].fraction);
    const __m256d r3 = _mm256_load_pd(&table[static_cast<size_t>(at[3])].fraction);
    const __m256d low01 = _mm256_unpacklo_pd(r0, r1);  // f0 f1 v0 v1
    const __m256d low23 = _mm256_unpacklo_pd(r2, r3);
    const __m256d high01 = _mm256_unpackhi_pd(r0, r1);  // s0 s1 - -
    const __m256d high23 = _mm256_unpackhi_pd(r2, r3);
    return {_mm256_permute2f128_pd(low01, low23, 0x20),
            _mm256_permute2f128_pd(high01, high23, 0x20),
            _mm256_permute2f128_pd(low01, low23, 0x31)};
}

__attribute__((target("avx2"))) inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_blendv_epi8(no, yes, mask);
}

// By hue sector, which byte of a lane holding value, changing and smallest channel (bytes
// 0, 1, 2) becomes blue, green and red.
constexpr uint32_t Order(uint32_t blue, uint32_t green, uint32_t red) {
    return blue | green << 8 | red << 16 | 0x80u << 24;
}
constexpr uint32_t kOrder[6] = {Order(2, 1, 0), Order(2, 0, 1), Order(1, 0, 2),
                                Order(0, 1, 2), Order(0, 2, 1), Order(1, 2, 0)};

// Returns how many pixels it adjusted: all but the last few, whose 16-byte load would
// reach past the row.
__attribute__((target("avx2"))) int AdjustRowAvx2(const Tables& t,
                                                  const std::vector<double>& saturations, int width,
                                                  uint8_t* row) {
    const __m128i pickBlue =
        _mm_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
    const __m128i pickGreen =
        _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
    const __m128i pickRed =
        _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i laneBase = _mm_setr_epi32(0, 0x040404, 0x080808, 0x0C0C0C);
    const __m256d one = _mm256_set1_pd(1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        uint8_t* pixels = row + x * 3;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i b = _mm_shuffle_epi8(bytes, pickBlue);
        const __m128i g = _mm_shuffle_epi8(bytes, pickGreen);
        const __m128i r = _mm_shuffle_epi8(bytes, pickRed);
        const __m128i high = _mm_max_epi32(r, _mm_max_epi32(g, b));
        const __m128i low = _mm_min_epi32(r, _mm_min_epi32(g, b));
        const __m128i middle =
            _mm_sub_epi32(_mm_add_epi32(r, _mm_add_epi32(g, b)), _mm_add_epi32(high, low));
        // The tests are made in the order red, green, blue.
        const __m128i isRed = _mm_cmpeq_epi32(high, r);
        const __m128i isGreen = _mm_andnot_si128(isRed, _mm_cmpeq_epi32(high, g));
        const __m128i first = Select(isRed, g, Select(isGreen, b, r));
        const __m256d offset = _mm256_cvtepi32_pd(Select(
            isRed, _mm_setzero_si128(), Select(isGreen, _mm_set1_epi32(120), _mm_set1_epi32(240))));
        const __m128i greyLanes = _mm_cmpeq_epi32(high, low);
        const __m256d grey = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(greyLanes));
        alignas(16) int at[4][4];
        _mm_store_si128(reinterpret_cast<__m128i*>(at[3]),
                        _mm_add_epi32(_mm_slli_epi32(high, 8), low));
        _mm_store_si128(reinterpret_cast<__m128i*>(at[0]), high);
        _mm_store_si128(reinterpret_cast<__m128i*>(at[1]), low);
        _mm_store_si128(reinterpret_cast<__m128i*>(at[2]), middle);
        const LargestLanes largest = Lookup(t.largest, at[0]);
        const __m256d m0 = Lookup(t.fraction, at[1]);
        const __m256d mid = Lookup(t.fraction, at[2]);
        // Of the two other channels in test order, one is the smallest and one the middle.
        const __m256d firstIsLow =
            _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_cmpeq_epi32(first, low)));
        const __m256d a = _mm256_blendv_pd(mid, m0, firstIsLow);
        const __m256d c = _mm256_blendv_pd(m0, mid, firstIsLow);
        const __m256d v0 = largest.fraction;
        const __m256d value = largest.value;
        // Grey pixels are replaced below; keep their arithmetic finite.
        const __m256d range = _mm256_blendv_pd(_mm256_sub_pd(v0, m0), one, grey);
        const __m256d s = _mm256_mul_pd(Lookup(saturations, at[3]), largest.factor);
        __m256d hue = _mm256_add_pd(
            _mm256_div_pd(_mm256_mul_pd(_mm256_set1_pd(60), _mm256_sub_pd(a, c)), range), offset);
        hue = _mm256_blendv_pd(hue, _mm256_add_pd(hue, _mm256_set1_pd(360)),
                               _mm256_cmp_pd(hue, _mm256_setzero_pd(), _CMP_LT_OQ));
        const __m256d sector = _mm256_div_pd(hue, _mm256_set1_pd(60));
        __m128i i = _mm256_cvttpd_epi32(sector);
        i = _mm_andnot_si128(_mm_cmpeq_epi32(i, _mm_set1_epi32(6)), i);
        const __m256d f = _mm256_sub_pd(sector, _mm256_cvtepi32_pd(i));
        const __m128i smallest = ToBytes(_mm256_mul_pd(value, _mm256_sub_pd(one, s)));
        const __m128i falling =
            ToBytes(_mm256_mul_pd(value, _mm256_sub_pd(one, _mm256_mul_pd(s, f))));
        const __m128i rising = ToBytes(
            _mm256_mul_pd(value, _mm256_sub_pd(one, _mm256_mul_pd(s, _mm256_sub_pd(one, f)))));
        const __m128i valueByte = ToBytes(value);
        const __m128i odd = _mm_cmpeq_epi32(_mm_and_si128(i, _mm_set1_epi32(1)), _mm_set1_epi32(1));
        const __m128i changing = Select(greyLanes, valueByte, Select(odd, falling, rising));
        const __m128i least = Select(greyLanes, valueByte, smallest);
        const __m128i parts = _mm_or_si128(
            valueByte, _mm_or_si128(_mm_slli_epi32(changing, 8), _mm_slli_epi32(least, 16)));
        alignas(16) int sectors[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sectors), i);
        const __m128i control =
            _mm_add_epi32(_mm_setr_epi32(static_cast<int>(kOrder[static_cast<size_t>(sectors[0])]),
                                         static_cast<int>(kOrder[static_cast<size_t>(sectors[1])]),
                                         static_cast<int>(kOrder[static_cast<size_t>(sectors[2])]),
                                         static_cast<int>(kOrder[static_cast<size_t>(sectors[3])])),
                          laneBase);
        const __m128i packed = _mm_shuffle_epi8(_mm_shuffle_epi8(parts, control), pack);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), packed);
        const int last = _mm_extract_epi32(packed, 2);
        __builtin_memcpy(pixels + 8, &last, 4);
    }
    return x;
}

}  // namespace

void AdjustPixels(int rows, int brightness, int contrast, int width, uint8_t* pixels, int threads) {
    if (rows <= 0 || width <= 0) return;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const Tables tables = MakeTables(brightness, contrast);
    const std::vector<double>& saturations = Saturations();
    const size_t stride = RowStride(width);
    if (threads <= 0) {
        // A thread costs about as much as a few thousand pixels.
        const int64_t useful = std::max<int64_t>(1, int64_t{rows} * width / 32768);
        const int64_t cores = std::max(1u, std::thread::hardware_concurrency());
        threads = static_cast<int>(std::min(useful, cores));
    }
    ForRowBands(rows, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint8_t* row = pixels + static_cast<size_t>(y) * stride;
            const int done = avx2 ? AdjustRowAvx2(tables, saturations, width, row) : 0;
            for (int x = done; x < width; ++x) AdjustPixel(brightness, contrast, row + x * 3);
        }
    });
}
