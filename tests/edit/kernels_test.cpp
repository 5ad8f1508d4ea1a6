#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <tuple>

#include "edit/hsv_adjust.h"
#include "edit/rotate.h"
#include "picture/picture_surface.h"

namespace {

struct Rgb {
    int red, green, blue;
};

Rgb Adjusted(Rgb in, int brightness, int contrast) {
    HsvPixel hsv = RgbToHsv(static_cast<uint8_t>(in.red), static_cast<uint8_t>(in.green),
                            static_cast<uint8_t>(in.blue));
    AdjustHsv(hsv, brightness, contrast);
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    HsvToRgb(hsv, r, g, b);
    return {r, g, b};
}

PictureSurface RandomPicture(int width, int height, unsigned seed) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        for (int i = 0; i < width * 3; ++i) row[i] = static_cast<uint8_t>(random());
    }
    // Greys, black, white and pixels with two equal channels, which take their own paths.
    for (int i = 0; i < std::min(width, 256); ++i) {
        uint8_t* p = picture.RowFromTop(0) + i * 3;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(i);
        if (height > 1) {
            uint8_t* q = picture.RowFromTop(1) + i * 3;
            q[0] = static_cast<uint8_t>(i);
            q[1] = q[2] = static_cast<uint8_t>(255 - i);
        }
    }
    return picture;
}

TEST(HsvAdjustTest, ValuesOfTheWorkedExamples) {
    struct Case {
        Rgb in;
        int brightness, contrast;
        Rgb out;
    };
    for (const Case& c :
         {Case{{200, 100, 50}, 20, 0, {240, 120, 60}}, Case{{200, 100, 50}, 0, 20, {218, 109, 54}},
          Case{{200, 100, 50}, 0, -20, {185, 118, 84}}, Case{{128, 128, 128}, -50, 0, {64, 64, 64}},
          Case{{255, 255, 255}, 50, 0, {255, 255, 255}},
          Case{{241, 157, 124}, 0, 0, {241, 157, 123}}, Case{{0, 0, 0}, 0, -50, {63, 63, 63}}}) {
        const Rgb out = Adjusted(c.in, c.brightness, c.contrast);
        EXPECT_EQ(std::tie(out.red, out.green, out.blue),
                  std::tie(c.out.red, c.out.green, c.out.blue))
            << c.in.red << "," << c.in.green << "," << c.in.blue << " b" << c.brightness << " c"
            << c.contrast;
    }
}

TEST(HsvAdjustTest, OversaturatedSmallestChannelIsBlackNotWhite) {
    // A negative contrast with a raised brightness pushes the saturation past 1.
    const Rgb out = Adjusted({0, 0, 253}, 14, -19);
    EXPECT_EQ(out.red, 0);
    EXPECT_EQ(out.green, 0);
    EXPECT_GT(out.blue, 200);
}

TEST(HsvAdjustTest, FullContrastCutsTheDarkAndBrightQuarters) {
    for (const int grey : {0, 63, 64, 191, 192, 255}) {
        const Rgb out = Adjusted({grey, grey, grey}, 0, 50);
        const double v = grey / 255.0;
        const int expected = v < 0.25   ? 0
                             : v > 0.75 ? 255
                                        : static_cast<int>((v - 0.25) / 0.5 * 255);
        EXPECT_EQ(out.red, expected) << grey;
    }
}

TEST(HsvAdjustTest, FastVersionGivesTheReferenceBitForBit) {
    std::mt19937 random(3);
    std::vector<std::pair<int, int>> settings = {{0, 0},    {50, 50}, {-50, -50}, {50, -50},
                                                 {-50, 50}, {1, -1},  {20, 0},    {0, 20}};
    for (int i = 0; i < 24; ++i) {
        settings.emplace_back(static_cast<int>(random() % 101) - 50,
                              static_cast<int>(random() % 101) - 50);
    }
    // Widths that leave row padding and a partial group of pixels, and those around the
    // narrowest row the four-pixel groups reach.
    for (const int width : {257, 3, 1, 5, 6, 7, 8, 10}) {
        const PictureSurface original = RandomPicture(width, 37, static_cast<unsigned>(width));
        for (const auto& [brightness, contrast] : settings) {
            PictureSurface reference = original;
            AdjustPixelsReference(reference.height, brightness, contrast, reference.width,
                                  reference.pixels.data());
            for (const int threads : {0, 1, 3}) {
                PictureSurface fast = original;
                AdjustPixels(fast.height, brightness, contrast, fast.width, fast.pixels.data(),
                             threads);
                ASSERT_EQ(fast.pixels, reference.pixels)
                    << "width " << width << " b" << brightness << " c" << contrast << " threads "
                    << threads;
            }
        }
    }
}

TEST(HsvAdjustTest, FastVersionGivesTheReferenceOnTheColourCubesEdges) {
    // Every colour whose channels come from the darkest, the brightest and a spread of the
    // rest: a saturation pushed above 1 shows first next to black and white.
    std::vector<int> levels;
    for (int v = 0; v < 256; ++v) {
        if (v < 6 || v > 249 || v % 17 == 0) levels.push_back(v);
    }
    const int count = static_cast<int>(levels.size());
    PictureSurface cube;
    cube.Create(count * count, count, 0);
    for (int r = 0; r < count; ++r) {
        uint8_t* row = cube.RowFromTop(r);
        for (int g = 0; g < count; ++g) {
            for (int b = 0; b < count; ++b) {
                uint8_t* p = row + (g * count + b) * 3;
                p[0] = static_cast<uint8_t>(levels[static_cast<size_t>(b)]);
                p[1] = static_cast<uint8_t>(levels[static_cast<size_t>(g)]);
                p[2] = static_cast<uint8_t>(levels[static_cast<size_t>(r)]);
            }
        }
    }
    for (const auto& [brightness, contrast] :
         {std::pair{14, -19}, std::pair{50, -50}, std::pair{-50, 50}, std::pair{0, 0},
          std::pair{50, 50}, std::pair{-50, -50}, std::pair{1, -1}}) {
        PictureSurface fast = cube;
        PictureSurface reference = cube;
        AdjustPixels(fast.height, brightness, contrast, fast.width, fast.pixels.data());
        AdjustPixelsReference(reference.height, brightness, contrast, reference.width,
                              reference.pixels.data());
        ASSERT_EQ(fast.pixels, reference.pixels) << "b" << brightness << " c" << contrast;
    }
}

TEST(HsvAdjustTest, FastVersionGivesTheReferenceForEveryRaisedContrast) {
    // A raised contrast divides by a reciprocal too: every largest channel, as a grey and in
    // a colour, under every brightness with every such contrast.
    constexpr size_t kStride = 256 * 3;
    std::vector<uint8_t> ramp(kStride * 2);
    for (size_t c = 0; c < 256; ++c) {
        ramp[c * 3] = ramp[c * 3 + 1] = ramp[c * 3 + 2] = static_cast<uint8_t>(c);
        ramp[kStride + c * 3] = static_cast<uint8_t>(c / 3);
        ramp[kStride + c * 3 + 1] = static_cast<uint8_t>(c / 2);
        ramp[kStride + c * 3 + 2] = static_cast<uint8_t>(c);
    }
    for (int brightness = -50; brightness <= 50; ++brightness) {
        for (int contrast = 1; contrast <= 50; ++contrast) {
            std::vector<uint8_t> fast = ramp;
            std::vector<uint8_t> reference = ramp;
            AdjustPixels(2, brightness, contrast, 256, fast.data(), 1);
            AdjustPixelsReference(2, brightness, contrast, 256, reference.data());
            ASSERT_TRUE(fast == reference) << "b" << brightness << " c" << contrast;
        }
    }
}

TEST(HsvAdjustTest, FastVersionGivesTheReferenceForEveryColour) {
    // The fast version divides by multiplying with reciprocals; unchanged settings leave
    // every changing channel on a rounding boundary, so any quotient off by a unit in the
    // last place shows.
    // Plain byte buffers: unoptimised copies of a picture's pixels take seconds.
    std::vector<uint8_t> fast(size_t{4096} * 4096 * 3);
    for (size_t colour = 0; colour < size_t{4096} * 4096; ++colour) {
        fast[colour * 3] = static_cast<uint8_t>(colour);
        fast[colour * 3 + 1] = static_cast<uint8_t>(colour >> 8);
        fast[colour * 3 + 2] = static_cast<uint8_t>(colour >> 16);
    }
    std::vector<uint8_t> reference = fast;
    AdjustPixels(4096, 0, 0, 4096, fast.data());
    // The reference in bands on several threads: it is slow unoptimised.
    std::vector<std::thread> bands;
    for (int band = 0; band < 8; ++band) {
        bands.emplace_back([&reference, band] {
            AdjustPixelsReference(512, 0, 0, 4096,
                                  reference.data() + size_t{512} * 4096 * 3 * band);
        });
    }
    for (std::thread& thread : bands) thread.join();
    ASSERT_TRUE(fast == reference);
}

TEST(RotateTest, QuarterTurnCounterClockwise) {
    // Top row a b c, bottom row d e f, as the blue byte of each pixel.
    PictureSurface picture;
    picture.Create(3, 2, 0);
    for (int x = 0; x < 3; ++x) {
        picture.RowFromTop(0)[x * 3] = static_cast<uint8_t>('a' + x);
        picture.RowFromTop(1)[x * 3] = static_cast<uint8_t>('d' + x);
    }
    RotateSurface90(picture);
    ASSERT_EQ(std::tie(picture.width, picture.height), std::make_tuple(2, 3));
    const char* rows[] = {"cf", "be", "ad"};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(picture.RowFromTop(y)[x * 3], rows[y][x]) << x << "," << y;
        }
        // Rows of 6 bytes are padded to 8, with zeros.
        EXPECT_EQ(picture.RowFromTop(y)[6], 0);
        EXPECT_EQ(picture.RowFromTop(y)[7], 0);
    }
}

TEST(RotateTest, FourQuarterTurnsGiveThePictureBack) {
    for (const auto& [w, h] : {std::pair{37, 70}, std::pair{64, 33}, std::pair{1, 5}}) {
        const PictureSurface original = RandomPicture(w, h, 5);
        PictureSurface picture = original;
        for (int i = 0; i < 4; ++i) RotateSurface90(picture);
        EXPECT_EQ(picture.pixels, original.pixels) << w << "x" << h;
    }
}

TEST(RotateTest, QuarterTurnMovesEveryPixelAndZeroesThePadding) {
    // Single rows and columns, odd widths, and sizes across the tiles' edges.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5, 1}, std::pair{1, 6}, std::pair{2, 2},
                               std::pair{130, 515}, std::pair{129, 1030}}) {
        const PictureSurface original = RandomPicture(w, h, 7);
        PictureSurface picture = original;
        RotateSurface90(picture);
        ASSERT_EQ(std::tie(picture.width, picture.height), std::tie(h, w));
        // Pixel x of the source's row y from the top goes to column y, row w-1-x.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* from = original.RowFromTop(y) + x * 3;
                const uint8_t* to = picture.RowFromTop(w - 1 - x) + y * 3;
                ASSERT_TRUE(std::equal(from, from + 3, to))
                    << w << "x" << h << " " << x << "," << y;
            }
        }
        for (int y = 0; y < w; ++y) {
            const uint8_t* row = picture.RowFromTop(y);
            ASSERT_TRUE(std::all_of(row + h * 3, row + picture.Stride(),
                                    [](uint8_t byte) { return byte == 0; }))
                << w << "x" << h << " row " << y;
        }
    }
}

TEST(RotateTest, BilinearTurnMatchesTheReferenceBitForBit) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> angles(-3.2, 3.2);
    // Quarter and half turns make a sine or cosine zero or negative, where a row's interior
    // columns are found from the other side or not at all.
    const double fixed[] = {0.0, M_PI / 4, M_PI / 2, -M_PI / 2, M_PI, 0.0328};
    for (const auto& [w, h] :
         {std::pair{101, 67}, std::pair{64, 64}, std::pair{2, 9}, std::pair{1, 1}, std::pair{1, 4},
          std::pair{3, 1}, std::pair{7, 2}, std::pair{333, 41}}) {
        const PictureSurface source = RandomPicture(w, h, 9);
        for (int k = 0; k < 10; ++k) {
            const double angle = k < 6 ? fixed[k] : angles(random);
            for (const int threads : {1, 4}) {
                std::vector<uint8_t> fast(source.pixels.size(), 255);
                std::vector<uint8_t> reference(source.pixels.size(), 255);
                RotateDibBilinear(w, h, source.pixels.data(), fast.data(), angle, threads);
                RotateDibBilinearReference(w, h, source.pixels.data(), reference.data(), angle);
                ASSERT_EQ(fast, reference) << w << "x" << h << " angle " << angle;
            }
        }
    }
}

TEST(RotateTest, LevelTurnIsAnExactCopyAndUnreachedCornersStayWhite) {
    const PictureSurface source = RandomPicture(60, 40, 2);
    std::vector<uint8_t> copy(source.pixels.size(), 255);
    RotateDibBilinear(60, 40, source.pixels.data(), copy.data(), 0.0);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), source.pixels.begin()));

    std::vector<uint8_t> turned(source.pixels.size(), 255);
    RotateDibBilinear(60, 40, source.pixels.data(), turned.data(), 0.5);
    for (const size_t corner : {size_t{0}, size_t{59 * 3}, 39 * RowStride(60)}) {
        EXPECT_EQ(turned[corner], 255);
        EXPECT_EQ(turned[corner + 1], 255);
        EXPECT_EQ(turned[corner + 2], 255);
    }
}

}  // namespace
