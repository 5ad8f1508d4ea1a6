/*
 * Tests how a rectangle of one picture is scaled into a rectangle of another, by small hand-worked
 * cases and by random pictures compared with a slow area average computed here. Helpers turn lists
 * of grey values into surfaces and back, so a case can be written as plain numbers. Targets in the
 * table start out in a marker grey, which shows the pixels a stretch left alone. Filling surfaces
 * that have no area is checked as well.
 */
#include "picture/stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Fills a target before the stretch. No source or computed result in the case table has this
// value, so a 7 in the output means the pixel was not written.
constexpr int kUntouched = 7;

// A picture from grey values given row by row, top first.
PictureSurface Grey(int width, int height, const std::vector<int>& values) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                picture.RowFromTop(y)[x * 3 + c] = static_cast<uint8_t>(values[y * width + x]);
            }
        }
    }
    return picture;
}

// The grey values of a picture whose channels are equal, row by row, top first.
std::vector<int> Greys(const PictureSurface& picture) {
    std::vector<int> values;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* pixel = picture.RowFromTop(y) + x * 3;
            // Grey input must give grey output, so a mix-up between neighbouring bytes fails here
            // even though only the first channel is returned.
            EXPECT_EQ(pixel[0], pixel[1]);
            EXPECT_EQ(pixel[0], pixel[2]);
            values.push_back(pixel[0]);
        }
    }
    return values;
}

// Rectangles are x, y, width, height from the top left. The target rectangle may reach past the
// target, while the expected values list the whole target, including pixels that must stay as they
// were.
struct StretchCase {
    const char* name;
    int sourceWidth, sourceHeight;
    std::vector<int> source;
    PictureRect from;
    int targetWidth, targetHeight;
    PictureRect to;
    std::vector<int> expected;
};

}  // namespace

TEST(StretchTest, CasesComeOutExactly) {
    const int u = kUntouched;
    // Enlarging samples at pixel centres: from 2 to 4 pixels, target x reads source position (x +
    // 0.5) * 2 / 4 - 0.5, which is -0.25, 0.25, 0.75 and 1.25, held within 0 to 1, hence 0, 25,
    // 75, 100. Cutting off part of the target must not change that scale: a width of 4 starting at
    // -1 yields the last three of these values. A source rectangle that leaves the source is not
    // cut in this way; nothing at all is written.
    const std::vector<StretchCase> cases{
        {"identity",
         3,
         2,
         {1, 2, 3, 4, 5, 6},
         {0, 0, 3, 2},
         3,
         2,
         {0, 0, 3, 2},
         {1, 2, 3, 4, 5, 6}},
        {"identity into an offset",
         2,
         1,
         {9, 8},
         {0, 0, 2, 1},
         3,
         2,
         {1, 1, 2, 1},
         {u, u, u, u, 9, 8}},
        // 25.25 rounds down, 0.75 rounds up.
        {"two to one",
         4,
         2,
         {10, 20, 0, 0, 30, 41, 1, 2},
         {0, 0, 4, 2},
         2,
         1,
         {0, 0, 2, 1},
         {25, 1}},
        // Each target pixel covers one and a half source pixels.
        {"three to two", 3, 1, {0, 90, 180}, {0, 0, 3, 1}, 2, 1, {0, 0, 2, 1}, {30, 150}},
        {"three to two rounded", 3, 1, {10, 20, 31}, {0, 0, 3, 1}, 2, 1, {0, 0, 2, 1}, {13, 27}},
        {"three to two vertically", 1, 3, {10, 20, 31}, {0, 0, 1, 3}, 1, 2, {0, 0, 1, 2}, {13, 27}},
        // Two and a half source pixels each: (10 + 20 + 15) / 2.5 and (15 + 40 + 50) / 2.5.
        {"five to two", 5, 1, {10, 20, 30, 40, 50}, {0, 0, 5, 1}, 2, 1, {0, 0, 2, 1}, {18, 42}},
        {"enlarge bilinear", 2, 1, {0, 100}, {0, 0, 2, 1}, 4, 1, {0, 0, 4, 1}, {0, 25, 75, 100}},
        {"enlarge vertically", 1, 2, {0, 100}, {0, 0, 1, 2}, 1, 4, {0, 0, 1, 4}, {0, 25, 75, 100}},
        {"enlarge one pixel",
         1,
         1,
         {77},
         {0, 0, 1, 1},
         3,
         2,
         {0, 0, 3, 2},
         {77, 77, 77, 77, 77, 77}},
        {"reduce across, enlarge down",
         2,
         2,
         {0, 20, 100, 120},
         {0, 0, 2, 2},
         1,
         4,
         {0, 0, 1, 4},
         {10, 35, 85, 110}},
        {"part of the source", 4, 1, {0, 10, 30, 99}, {1, 0, 2, 1}, 1, 1, {0, 0, 1, 1}, {20}},
        {"target partly left", 2, 1, {0, 100}, {0, 0, 2, 1}, 3, 1, {-1, 0, 4, 1}, {25, 75, 100}},
        {"target partly right", 2, 1, {0, 100}, {0, 0, 2, 1}, 3, 1, {2, 0, 4, 1}, {u, u, 0}},
        {"target partly above", 1, 2, {0, 100}, {0, 0, 1, 2}, 1, 2, {0, -2, 1, 4}, {75, 100}},
        {"target wholly outside", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {2, 0, 2, 1}, {u, u}},
        {"source rect outside", 2, 1, {0, 100}, {1, 0, 2, 1}, 2, 1, {0, 0, 2, 1}, {u, u}},
        {"source rect negative", 2, 1, {0, 100}, {-1, 0, 2, 1}, 2, 1, {0, 0, 2, 1}, {u, u}},
        {"empty source rect", 2, 1, {0, 100}, {0, 0, 0, 1}, 2, 1, {0, 0, 2, 1}, {u, u}},
        {"empty target rect", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {0, 0, 2, 0}, {u, u}},
        // Copied as it is, and resampled.
        {"target further right than the edge",
         2,
         1,
         {0, 100},
         {0, 0, 2, 1},
         2,
         1,
         {5, 0, 2, 1},
         {u, u}},
        {"target scaled, further right", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {3, 0, 4, 1}, {u, u}},
        {"target wholly left", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {-2, 0, 2, 1}, {u, u}},
        {"target scaled, further left", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {-9, 0, 4, 1}, {u, u}},
        {"target wholly below", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {0, 1, 2, 1}, {u, u}},
        {"target scaled, further below", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {0, 4, 2, 3}, {u, u}},
        {"target scaled, wholly above", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {0, -3, 2, 3}, {u, u}},
        {"target far beyond both edges",
         2,
         1,
         {0, 100},
         {0, 0, 2, 1},
         2,
         1,
         {2'000'000'000, -2'000'000'000, 4, 3},
         {u, u}},
        // As a picture far narrower than the display is fitted into it.
        {"target scaled to no width", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {1, 0, 0, 1}, {u, u}},
        {"target scaled to no height", 1, 2, {0, 100}, {0, 0, 1, 2}, 2, 1, {0, 0, 2, 0}, {u, u}},
        {"target of negative width", 2, 1, {0, 100}, {0, 0, 2, 1}, 2, 1, {2, 0, -2, 1}, {u, u}},
    };
    for (const StretchCase& item : cases) {
        const PictureSurface source = Grey(item.sourceWidth, item.sourceHeight, item.source);
        PictureSurface target;
        // The multiplication puts 7 into each of the three channels, giving 0x070707.
        target.Create(item.targetWidth, item.targetHeight, 0x010101 * kUntouched);
        StretchPicture(source, item.from, target, item.to);
        EXPECT_EQ(Greys(target), item.expected) << item.name;
    }
}

// A surface that claims a side of 0 holds no pixel to fill, whatever its buffer holds.
TEST(PictureSurfaceTest, FillingASurfaceWithASideOfZeroWritesNothing) {
    for (const auto& [width, height] : {std::pair{4, 0}, {0, 3}, {0, 0}, {-1, 2}, {3, -1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // With 48 bytes a stray write would land inside the buffer and show as a changed value;
        // with 0 bytes the comparison shows that the buffer has not grown.
        for (const size_t bytes : {size_t{0}, size_t{48}}) {
            PictureSurface picture;
            // The fields are set directly instead of through Create, so that sides and buffer can
            // disagree.
            picture.width = width;
            picture.height = height;
            picture.pixels.assign(bytes, kUntouched);
            picture.Fill(0x00FFFFFF);
            EXPECT_EQ(picture.pixels, PixelBytes(bytes, kUntouched));
        }
        PictureSurface created;
        // Negative sides are raised to 0 first, so Create is only asked here for sides of 0 or
        // more, at least one of them 0.
        created.Create(std::max(width, 0), std::max(height, 0), 0x00FFFFFF);
        EXPECT_TRUE(created.pixels.empty());
    }
}

TEST(StretchTest, ChannelsAreAveragedApart) {
    PictureSurface source;
    source.Create(2, 1, 0x1E140A);  // blue 30, green 20, red 10
    source.RowFromTop(0)[3] = 50;   // second pixel: blue 50, green 20, red 50
    source.RowFromTop(0)[5] = 50;
    PictureSurface target;
    target.Create(1, 1, 0);
    StretchPicture(source, {0, 0, 2, 1}, target, {0, 0, 1, 1});
    const uint8_t* pixel = target.RowFromTop(0);
    // Blue is (30 + 50) / 2 = 40, green is 20 in both pixels and red is (10 + 50) / 2 = 30. The
    // three results differ, so swapped channels would fail too.
    EXPECT_EQ(pixel[0], 40);
    EXPECT_EQ(pixel[1], 20);
    EXPECT_EQ(pixel[2], 30);
}

// Any reduction matches the area average worked out in floating point.
TEST(StretchTest, ReductionIsTheAreaAverage) {
    // The fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 random(5);
    const int width = 37;
    const int height = 23;
    std::vector<int> values(width * height);
    for (int& value : values) value = static_cast<int>(random() % 256);
    const PictureSurface source = Grey(width, height, values);
    // The sizes include a reduction by barely more than one, one that keeps the height, and one
    // that averages the whole picture into a single pixel.
    for (const auto& [toWidth, toHeight] : {std::pair{5, 4}, {36, 22}, {10, 23}, {1, 1}}) {
        PictureSurface target;
        target.Create(toWidth, toHeight, 0);
        StretchPicture(source, {0, 0, width, height}, target, {0, 0, toWidth, toHeight});
        const std::vector<int> result = Greys(target);
        // Source pixels per target pixel. For 37 to 5 this is 7.4, so target column 1 spans 7.4 to
        // 14.8 and takes 0.6 of source column 7 and 0.8 of column 14.
        const double sx = double(width) / toWidth;
        const double sy = double(height) / toHeight;
        for (int ty = 0; ty < toHeight; ++ty) {
            for (int tx = 0; tx < toWidth; ++tx) {
                double sum = 0;
                for (int y = 0; y < height; ++y) {
                    // The overlap is negative when the spans lie apart. Without the limit at 0,
                    // two negative overlaps would multiply into a positive weight.
                    const double wy = std::max(
                        0.0, std::min((ty + 1) * sy, y + 1.0) - std::max(ty * sy, double(y)));
                    for (int x = 0; x < width; ++x) {
                        const double wx = std::max(
                            0.0, std::min((tx + 1) * sx, x + 1.0) - std::max(tx * sx, double(x)));
                        sum += wx * wy * values[y * width + x];
                    }
                }
                // The weights add up to sx * sy. Rounding to a whole grey may be off by one half,
                // and the tiny extra absorbs floating point error.
                EXPECT_NEAR(result[ty * toWidth + tx], sum / (sx * sy), 0.5 + 1e-9)
                    << toWidth << "x" << toHeight << " at " << tx << "," << ty;
            }
        }
    }
}

// The reduction's rounding is that of exact integer division, also for the large totals of a
// photograph reduced to a slot.
TEST(StretchTest, ReductionRoundsExactlyLikeIntegerDivision) {
    std::mt19937 random(11);
    // Scaling both grids to whole numbers keeps the weights exact. From 3 to 2, target pixel 0
    // covers [0, 3) and source pixels 0 and 1 cover [0, 2) and [2, 4), so their weights are 2 and
    // 1.
    const auto overlap = [](int64_t i, int64_t from, int64_t j, int64_t to) {
        // Target pixel i covers [i*from, (i+1)*from), source pixel j covers [j*to, (j+1)*to).
        return std::max<int64_t>(
            0, std::min((i + 1) * from, (j + 1) * to) - std::max(i * from, j * to));
    };
    // Two sizes are very wide, one is very tall, and in the last neither pair of sides has a
    // common factor, so target edges inside the picture never meet source edges.
    for (const auto& [width, height, toWidth, toHeight] :
         {std::tuple{6000, 3, 7, 1}, {5333, 2, 480, 1}, {3, 4000, 1, 9}, {97, 89, 13, 11}}) {
        std::vector<int> values(static_cast<size_t>(width) * height);
        for (int& value : values) value = static_cast<int>(random() % 256);
        PictureSurface target;
        target.Create(toWidth, toHeight, 0);
        StretchPicture(Grey(width, height, values), {0, 0, width, height}, target,
                       {0, 0, toWidth, toHeight});
        const std::vector<int> result = Greys(target);
        // The weights of one target pixel add up to the width across and the height down, so this
        // divisor is the same for all target pixels.
        const uint64_t total = uint64_t(width) * height;
        for (int ty = 0; ty < toHeight; ++ty) {
            for (int tx = 0; tx < toWidth; ++tx) {
                uint64_t sum = 0;
                for (int y = 0; y < height; ++y) {
                    const int64_t wy = overlap(ty, height, y, toHeight);
                    // Rows that do not touch the target pixel are skipped, which changes no sum
                    // but saves most of the work.
                    for (int x = 0; wy > 0 && x < width; ++x) {
                        sum += uint64_t(wy * overlap(tx, width, x, toWidth)) *
                               uint64_t(values[y * width + x]);
                    }
                }
                // Adding half the divisor rounds to the nearest value. With a total of 18000, a
                // remainder of 9000 goes up and 8999 goes down. No tolerance is allowed, unlike in
                // the floating point comparison.
                ASSERT_EQ(result[ty * toWidth + tx], int((sum + total / 2) / total))
                    << width << "x" << height << " at " << tx << "," << ty;
            }
        }
    }
}
