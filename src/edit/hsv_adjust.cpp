#include "edit/hsv_adjust.h"

#include <immintrin.h>

#include <array>

#include "picture/picture_surface.h"

// Four pixels at a time in AVX2: the same arithmetic as the pixel-by-pixel functions, in
// the same order and without fused multiply-adds, so IEEE arithmetic gives the same bits.
// What depends on the largest channel alone comes from tables made with those functions.
// Processors without AVX2, and the last pixels of a row, go through the functions
// themselves.
namespace {

struct Tables {
    std::array<double, 256> fraction;  // c / 255
    std::array<double, 256> value;     // the adjusted value for the largest channel c
    // What a saturation is multiplied by, for the largest channel c.
    std::array<double, 256> saturationFactor;
};

Tables MakeTables(int brightness, int contrast) {
    Tables tables;
    for (int c = 0; c < 256; ++c) {
        const size_t i = static_cast<size_t>(c);
        tables.fraction[i] = c / 255.0;
        HsvPixel pixel{0, 1, c / 255.0};
        AdjustHsv(pixel, brightness, contrast);
        tables.value[i] = pixel.value;
        tables.saturationFactor[i] = pixel.saturation;
    }
    return tables;
}

void AdjustPixel(int brightness, int contrast, uint8_t* pixel) {
    HsvPixel hsv = RgbToHsv(pixel[2], pixel[1], pixel[0]);
    AdjustHsv(hsv, brightness, contrast);
    HsvToRgb(hsv, pixel[2], pixel[1], pixel[0]);
}

// Byte of a fraction: times 255, at most 255, truncated. A saturation above 1 (a negative
// contrast with a raised brightness) makes the smallest channel slightly negative, and the
// pixel-by-pixel conversion then keeps the low eight bits of the truncated number.
__attribute__((target("avx2"))) inline __m128i ToBytes(__m256d fraction) {
    const __m256d scaled = _mm256_mul_pd(fraction, _mm256_set1_pd(255));
    return _mm_and_si128(_mm256_cvttpd_epi32(_mm256_min_pd(scaled, _mm256_set1_pd(255))),
                         _mm_set1_epi32(255));
}

// Four table entries. Separate loads: gather instructions are many times slower on
// processors patched against leaks through them.
__attribute__((target("avx2"))) inline __m256d Lookup(const std::array<double, 256>& table,
                                                      __m128i index) {
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
    const auto entry = [&](int k) { return table[static_cast<size_t>(at[k])]; };
    return _mm256_setr_pd(entry(0), entry(1), entry(2), entry(3));
}

__attribute__((target("avx2"))) inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_blendv_epi8(no, yes, mask);
}

__attribute__((target("avx2"))) inline __m128i SectorIs(__m128i sector, int a, int b) {
    return _mm_or_si128(_mm_cmpeq_epi32(sector, _mm_set1_epi32(a)),
                        _mm_cmpeq_epi32(sector, _mm_set1_epi32(b)));
}

// Returns how many pixels it adjusted: all but the last few, whose 16-byte load would
// reach past the row.
__attribute__((target("avx2"))) int AdjustRowAvx2(const Tables& t, int width, uint8_t* row) {
    const __m128i pickBlue =
        _mm_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
    const __m128i pickGreen =
        _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
    const __m128i pickRed =
        _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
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
        // The tests are made in the order red, green, blue.
        const __m128i isRed = _mm_cmpeq_epi32(high, r);
        const __m128i isGreen = _mm_andnot_si128(isRed, _mm_cmpeq_epi32(high, g));
        const __m128i first = Select(isRed, g, Select(isGreen, b, r));
        const __m128i second = Select(isRed, b, Select(isGreen, r, g));
        const __m256d offset = _mm256_cvtepi32_pd(Select(
            isRed, _mm_setzero_si128(), Select(isGreen, _mm_set1_epi32(120), _mm_set1_epi32(240))));
        const __m128i greyLanes = _mm_cmpeq_epi32(high, low);
        const __m256d grey = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(greyLanes));
        const __m256d v0 = Lookup(t.fraction, high);
        const __m256d m0 = Lookup(t.fraction, low);
        const __m256d a = Lookup(t.fraction, first);
        const __m256d c = Lookup(t.fraction, second);
        const __m256d factor = Lookup(t.saturationFactor, high);
        const __m256d value = Lookup(t.value, high);
        // Grey pixels are replaced below; keep their arithmetic finite.
        const __m256d range = _mm256_blendv_pd(_mm256_sub_pd(v0, m0), one, grey);
        const __m256d top = _mm256_blendv_pd(v0, one, grey);
        const __m256d s = _mm256_mul_pd(_mm256_div_pd(range, top), factor);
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
        // Where the value, the changing channel and the smallest channel go, by hue sector.
        const __m128i red =
            Select(SectorIs(i, 0, 5), valueByte, Select(SectorIs(i, 1, 4), changing, least));
        const __m128i green =
            Select(SectorIs(i, 1, 2), valueByte, Select(SectorIs(i, 0, 3), changing, least));
        const __m128i blue =
            Select(SectorIs(i, 3, 4), valueByte, Select(SectorIs(i, 2, 5), changing, least));
        const __m128i joined =
            _mm_or_si128(blue, _mm_or_si128(_mm_slli_epi32(green, 8), _mm_slli_epi32(red, 16)));
        const __m128i packed = _mm_shuffle_epi8(joined, pack);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), packed);
        const int last = _mm_extract_epi32(packed, 2);
        __builtin_memcpy(pixels + 8, &last, 4);
    }
    return x;
}

}  // namespace

void AdjustPixels(int rows, int brightness, int contrast, int width, uint8_t* pixels) {
    if (rows <= 0 || width <= 0) return;
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const Tables tables = MakeTables(brightness, contrast);
    const size_t stride = RowStride(width);
    for (int y = 0; y < rows; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * stride;
        const int done = avx2 ? AdjustRowAvx2(tables, width, row) : 0;
        for (int x = done; x < width; ++x) AdjustPixel(brightness, contrast, row + x * 3);
    }
}
