#include "edit/hsv_adjust.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "edit/row_bands.h"
#include "picture/picture_surface.h"

// Four pixels at a time in AVX2: the same arithmetic as the pixel-by-pixel functions, in
// the same order, so IEEE arithmetic gives the same bits. Each division is a product with
// a reciprocal, corrected once with a fused multiply-add; that gives the correctly rounded
// quotient for every colour and every setting, which tests confirm. The two reciprocals a
// pixel needs come from a single division.
//
// A pixel's arithmetic is one long chain of dependent steps, too long for the processor to
// overlap many pixels. So a row goes in chunks through four stages, each a short chain over
// the whole chunk, with the values in between kept in a small block of memory.
//
// Processors without AVX2 and FMA, and the last pixels of a row, go through the functions
// themselves.
namespace {

void AdjustPixel(int brightness, int contrast, uint8_t* pixel) {
    HsvPixel hsv = RgbToHsv(pixel[2], pixel[1], pixel[0]);
    AdjustHsv(hsv, brightness, contrast);
    HsvToRgb(hsv, pixel[2], pixel[1], pixel[0]);
}

// The settings as AdjustHsv works them out.
struct Settings {
    int brightness;
    int contrast;
    double scale;  // of the value, for a brightness
    double limit;  // the contrast's share cut at each end
    double upper;  // 1 - limit
    double span;   // 1 - 2 * limit
    double spanReciprocal;
};

Settings MakeSettings(int brightness, int contrast) {
    const double limit = std::abs(contrast) / 200.0;
    const double span = 1 - 2 * limit;
    return {brightness, contrast, (brightness + 100) / 100.0, limit, 1 - limit, span, 1 / span};
}

// numerator / denominator, given a close enough reciprocal of the denominator.
__attribute__((target("avx2,fma"))) inline __m256d Divide(__m256d numerator, __m256d denominator,
                                                          __m256d reciprocal) {
    const __m256d estimate = _mm256_mul_pd(numerator, reciprocal);
    const __m256d remainder = _mm256_fnmadd_pd(estimate, denominator, numerator);
    return _mm256_fmadd_pd(remainder, reciprocal, estimate);
}

// Byte of a fraction of at most 1: times 255, at least 0, truncated, as the pixel-by-pixel
// conversion does.
__attribute__((target("avx2,fma"))) inline __m128i ToBytes(__m256d fraction) {
    const __m256d scaled = _mm256_mul_pd(fraction, _mm256_set1_pd(255));
    return _mm256_cvttpd_epi32(_mm256_max_pd(scaled, _mm256_setzero_pd()));
}

// c / 255 of four channels.
__attribute__((target("avx2,fma"))) inline __m256d Fractions(__m128i channels) {
    return Divide(_mm256_cvtepi32_pd(channels), _mm256_set1_pd(255), _mm256_set1_pd(1 / 255.0));
}

__attribute__((target("avx2,fma"))) inline __m256d Wide(__m128i mask) {
    return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(mask));
}

__attribute__((target("avx2,fma"))) inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_blendv_epi8(no, yes, mask);
}

// AdjustHsv on the value and saturation of four lanes.
__attribute__((target("avx2,fma"))) inline void AdjustLanes(const Settings& settings,
                                                            __m256d& value, __m256d& saturation) {
    __m256d v = value;
    if (settings.brightness != 0) v = _mm256_mul_pd(v, _mm256_set1_pd(settings.scale));
    const __m256d limit = _mm256_set1_pd(settings.limit);
    const __m256d span = _mm256_set1_pd(settings.span);
    if (settings.contrast > 0) {
        const __m256d stretched =
            Divide(_mm256_sub_pd(v, limit), span, _mm256_set1_pd(settings.spanReciprocal));
        const __m256d above = _mm256_cmp_pd(v, _mm256_set1_pd(settings.upper), _CMP_GT_OQ);
        const __m256d below = _mm256_cmp_pd(v, limit, _CMP_LT_OQ);
        v = _mm256_blendv_pd(stretched, _mm256_set1_pd(1), above);
        v = _mm256_blendv_pd(v, _mm256_setzero_pd(), below);
    } else if (settings.contrast < 0) {
        v = _mm256_add_pd(limit, _mm256_mul_pd(v, span));
        saturation = _mm256_mul_pd(saturation, v);
    }
    value = _mm256_min_pd(v, _mm256_set1_pd(1));
}

// By hue sector, which byte of a lane holding value, changing and smallest channel (bytes
// 0, 1, 2) becomes blue, green and red.
constexpr int Order(int blue, int green, int red) {
    return blue | green << 8 | red << 16 | 0x80 << 24;
}

// What the stages hand on, for a chunk of pixels.
constexpr int kChunk = 32;
struct alignas(32) Stage {
    // From the channels.
    double largest[kChunk];    // the largest channel's fraction
    double range[kChunk];      // largest minus smallest
    double numerator[kChunk];  // of the hue, before dividing by the range
    double offset[kChunk];     // of the hue, by the largest channel
    double product[kChunk];    // largest times range, tiny for greys
    // Then the adjusted saturation and value, and the hue.
    double saturation[kChunk];
    double value[kChunk];
    double hue[kChunk];
    // Then the sector and how far along it the hue lies, in the direction it changes.
    int sector[kChunk];
    double along[kChunk];
};

__attribute__((target("avx2,fma"))) void SplitChannels(const uint8_t* pixels, int count,
                                                       Stage& stage) {
    const __m128i pickBlue =
        _mm_setr_epi8(0, -1, -1, -1, 3, -1, -1, -1, 6, -1, -1, -1, 9, -1, -1, -1);
    const __m128i pickGreen =
        _mm_setr_epi8(1, -1, -1, -1, 4, -1, -1, -1, 7, -1, -1, -1, 10, -1, -1, -1);
    const __m128i pickRed =
        _mm_setr_epi8(2, -1, -1, -1, 5, -1, -1, -1, 8, -1, -1, -1, 11, -1, -1, -1);
    for (int k = 0; k < count; k += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k * 3));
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
        // 0, 120 or 240 degrees.
        const __m256d offset =
            _mm256_cvtepi32_pd(_mm_add_epi32(_mm_andnot_si128(isRed, _mm_set1_epi32(240)),
                                             _mm_and_si128(isGreen, _mm_set1_epi32(-120))));
        const __m256d v0 = Fractions(high);
        const __m256d m0 = Fractions(low);
        // Of the two other channels in test order, one is the smallest and one the middle;
        // a difference taken the other way round is the same number negated.
        const __m256d sign = _mm256_and_pd(Wide(_mm_cmpeq_epi32(first, low)), _mm256_set1_pd(-0.0));
        const __m256d difference = _mm256_xor_pd(_mm256_sub_pd(Fractions(middle), m0), sign);
        const __m256d range = _mm256_sub_pd(v0, m0);
        _mm256_store_pd(stage.largest + k, v0);
        _mm256_store_pd(stage.range + k, range);
        _mm256_store_pd(stage.numerator + k, _mm256_mul_pd(_mm256_set1_pd(60), difference));
        _mm256_store_pd(stage.offset + k, offset);
        // Greys divide by a tiny number instead of 0: their saturation and hue then come out
        // 0, and so every channel becomes the value. Any other product is at least 1/65025.
        _mm256_store_pd(stage.product + k,
                        _mm256_max_pd(_mm256_mul_pd(v0, range), _mm256_set1_pd(0x1p-100)));
    }
}

__attribute__((target("avx2,fma"))) void AdjustChunk(const Settings& settings, int count,
                                                     Stage& stage) {
    const __m256d one = _mm256_set1_pd(1);
    for (int k = 0; k < count; k += 4) {
        const __m256d v0 = _mm256_load_pd(stage.largest + k);
        const __m256d range = _mm256_load_pd(stage.range + k);
        const __m256d offset = _mm256_load_pd(stage.offset + k);
        // One division gives both reciprocals.
        const __m256d both = _mm256_div_pd(one, _mm256_load_pd(stage.product + k));
        __m256d s = Divide(range, v0, _mm256_mul_pd(range, both));
        __m256d hue = _mm256_add_pd(
            Divide(_mm256_load_pd(stage.numerator + k), range, _mm256_mul_pd(v0, both)), offset);
        hue = _mm256_add_pd(hue, _mm256_and_pd(_mm256_cmp_pd(hue, _mm256_setzero_pd(), _CMP_LT_OQ),
                                               _mm256_set1_pd(360)));
        __m256d value = v0;
        AdjustLanes(settings, value, s);
        _mm256_store_pd(stage.hue + k, hue);
        _mm256_store_pd(stage.saturation + k, s);
        _mm256_store_pd(stage.value + k, value);
    }
}

__attribute__((target("avx2,fma"))) void FindSectors(int count, Stage& stage) {
    const __m256d one = _mm256_set1_pd(1);
    for (int k = 0; k < count; k += 4) {
        // Below 360 degrees, so the sector is 0 to 5.
        const __m256d sector =
            Divide(_mm256_load_pd(stage.hue + k), _mm256_set1_pd(60), _mm256_set1_pd(1 / 60.0));
        const __m128i i = _mm256_cvttpd_epi32(sector);
        const __m256d f = _mm256_sub_pd(sector, _mm256_cvtepi32_pd(i));
        // Odd sectors fall with f, even ones rise; the odd bit moved to the sign chooses.
        const __m256d odd = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_cvtepi32_epi64(i), 63));
        _mm256_store_pd(stage.along + k, _mm256_blendv_pd(_mm256_sub_pd(one, f), f, odd));
        _mm_store_si128(reinterpret_cast<__m128i*>(stage.sector + k), i);
    }
}

__attribute__((target("avx2,fma"))) void JoinChannels(const Stage& stage, int count,
                                                      uint8_t* pixels) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m128i laneBase = _mm_setr_epi32(0, 0x040404, 0x080808, 0x0C0C0C);
    const __m256i orders = _mm256_setr_epi32(Order(2, 1, 0), Order(2, 0, 1), Order(1, 0, 2),
                                             Order(0, 1, 2), Order(0, 2, 1), Order(1, 2, 0), 0, 0);
    const __m256d one = _mm256_set1_pd(1);
    for (int k = 0; k < count; k += 4) {
        const __m256d s = _mm256_load_pd(stage.saturation + k);
        const __m256d value = _mm256_load_pd(stage.value + k);
        const __m256d along = _mm256_load_pd(stage.along + k);
        const __m128i i = _mm_load_si128(reinterpret_cast<const __m128i*>(stage.sector + k));
        // The value is at most 1, and so is each factor it is multiplied with; only an
        // oversaturated smallest channel can fall below 0.
        const __m128i valueByte = _mm256_cvttpd_epi32(_mm256_mul_pd(value, _mm256_set1_pd(255)));
        const __m128i changing =
            ToBytes(_mm256_mul_pd(value, _mm256_sub_pd(one, _mm256_mul_pd(s, along))));
        const __m128i least = ToBytes(_mm256_mul_pd(value, _mm256_sub_pd(one, s)));
        const __m128i parts = _mm_or_si128(
            valueByte, _mm_or_si128(_mm_slli_epi32(changing, 8), _mm_slli_epi32(least, 16)));
        const __m128i control = _mm_add_epi32(
            _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(orders, _mm256_castsi128_si256(i))),
            laneBase);
        const __m128i packed = _mm_shuffle_epi8(_mm_shuffle_epi8(parts, control), pack);
        uint8_t* out = pixels + k * 3;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
        const int last = _mm_extract_epi32(packed, 2);
        __builtin_memcpy(out + 8, &last, 4);
    }
}

// Returns how many pixels it adjusted: all but the last few, whose 16-byte load would
// reach past the row.
__attribute__((target("avx2,fma"))) int AdjustRowAvx2(const Settings& settings, int width,
                                                      uint8_t* row) {
    // Whole groups of four whose loads stay within the row.
    const int reach = width < 6 ? 0 : (width - 2) / 4 * 4;
    Stage stage;
    for (int x = 0; x < reach; x += kChunk) {
        const int count = std::min(kChunk, reach - x);
        SplitChannels(row + x * 3, count, stage);
        AdjustChunk(settings, count, stage);
        FindSectors(count, stage);
        JoinChannels(stage, count, row + x * 3);
    }
    return reach;
}

}  // namespace

void AdjustPixels(int rows, int brightness, int contrast, int width, uint8_t* pixels, int threads) {
    if (rows <= 0 || width <= 0) return;
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    const Settings settings = MakeSettings(brightness, contrast);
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
            const int done = avx2 ? AdjustRowAvx2(settings, width, row) : 0;
            for (int x = done; x < width; ++x) AdjustPixel(brightness, contrast, row + x * 3);
        }
    });
}
