#include "picture/photograph_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "picture/centre_cut.h"
#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "support/camera_photos.h"
#include "support/photo_formats.h"
#include "support/temp_folder.h"
#include "support/zone_plate.h"

namespace {

// The zone plate's frequency at its left and right edges, in cycles per slot pixel: five
// times what the slot can hold, so that the chart carries detail beyond the reader's reduced
// scale as well as beyond the slot's.
constexpr double kEdgeInSlotPixels = 2.5;

struct ChartCase {
    const char* name;
    int chartWidth, chartHeight;
    int slotWidth, slotHeight;
    // A PNG file, which the reader reduces by whole boxes, instead of a camera's JPEG.
    bool png = false;
};

// The slot picture the import makes of a photograph: the centre cut, decoded at the scale
// that leaves the filter its room, scaled onto the slot.
PictureSurface ImportedSlot(const std::string& path, int width, int height) {
    PictureSurface decoded;
    PictureRect cut;
    int fullWidth = 0;
    int fullHeight = 0;
    const PartChooser choose = [&](int sw, int sh) {
        return WantedPart{CentreCut(sw, sh, width, height), width, height, kScaleRoom};
    };
    EXPECT_TRUE(ReadPicturePart(path, choose, decoded, cut, fullWidth, fullHeight));
    PictureSurface slot;
    slot.Create(width, height, kWhite);
    ScalePhotograph(decoded, cut, slot);
    return slot;
}

PictureSurface Flat(int width, int height, uint32_t colour) {
    PictureSurface picture;
    picture.Create(width, height, colour);
    return picture;
}

}  // namespace

// Each case reaches another of the reader's scales, all but the first with the least room
// the filter is given.
TEST(PhotographScaleTest, ZonePlateShowsNoMoreMoireThanImageMagickAndKeepsItsDetail) {
    const std::vector<ChartCase> cases{
        {"3/20, read at 1/2", 1600, 1200, 240, 180},
        {"a tenth, read at 1/4", 2400, 1800, 240, 180},
        {"a twentieth, read at 1/8", 3200, 2400, 160, 120},
        {"two fifths, read whole", 1000, 750, 400, 300},
        {"PNG: 3/20, boxes of 2", 1600, 1200, 240, 180, true},
        {"PNG: 2/15, boxes of 3", 1800, 1350, 240, 180, true},
        {"PNG: a fifteenth, boxes of 6", 2400, 1800, 160, 120, true},
    };
    TempFolder folder;
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double edge = std::min(0.5, kEdgeInSlotPixels * c.slotWidth / c.chartWidth);
        const PictureSurface chart = ZonePlate(c.chartWidth, c.chartHeight, edge);
        const std::string photo = c.png ? folder.Write("chart.png", PngPhoto(chart, {}))
                                        : folder.Write("chart.jpg", CameraJpeg(chart, {}, 95));
        PictureSurface decoded;
        ASSERT_TRUE(ReadPictureFile(photo, decoded));
        const auto reference = ImageMagickResize(decoded, c.slotWidth, c.slotHeight, folder.Path());
        ASSERT_TRUE(reference) << "ImageMagick's convert is needed (scripts/install-dependencies)";
        const ZoneMeasures theirs = MeasureZonePlate(*reference, c.chartWidth, c.chartHeight, edge);
        const ZoneMeasures ours = MeasureZonePlate(ImportedSlot(photo, c.slotWidth, c.slotHeight),
                                                   c.chartWidth, c.chartHeight, edge);
        EXPECT_LE(ours.aliasing, 1.2 * theirs.aliasing)
            << "ours " << ours.aliasing << ", ImageMagick " << theirs.aliasing;
        EXPECT_GE(ours.detailContrast, 0.95 * theirs.detailContrast)
            << "ours " << ours.detailContrast << ", ImageMagick " << theirs.detailContrast;
    }
}

// The measure tells moiré apart: the area average of the reader's smallest scale, which the
// slots had before, folds well beyond ImageMagick's aliasing back.
TEST(PhotographScaleTest, ZonePlateMeasureSeesTheMoireOfAnAreaAverage) {
    TempFolder folder;
    const int chartWidth = 2400;
    const int chartHeight = 1800;
    const int width = 240;
    const int height = 180;
    const double edge = kEdgeInSlotPixels * width / chartWidth;
    const std::string photo =
        folder.Write("chart.jpg", CameraJpeg(ZonePlate(chartWidth, chartHeight, edge), {}, 95));
    PictureSurface decoded;
    ASSERT_TRUE(ReadPictureFile(photo, decoded));
    const auto reference = ImageMagickResize(decoded, width, height, folder.Path());
    ASSERT_TRUE(reference);
    PictureSurface eighth;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    ASSERT_TRUE(ReadPicturePart(
        photo,
        [&](int sw, int sh) {
            return WantedPart{{0, 0, sw, sh}, width, height};
        },
        eighth, part, fullWidth, fullHeight));
    PictureSurface averaged = Flat(width, height, kWhite);
    StretchPicture(eighth, part, averaged, {0, 0, width, height});
    EXPECT_GT(MeasureZonePlate(averaged, chartWidth, chartHeight, edge).aliasing,
              1.5 * MeasureZonePlate(*reference, chartWidth, chartHeight, edge).aliasing);
}

TEST(PhotographScaleTest, FlatColoursStayExactAtEveryRatio) {
    const std::vector<std::pair<int, int>> sizes{{7, 5}, {40, 30}, {300, 200}, {1, 1}};
    const PictureSurface source = Flat(120, 90, 0x00336699);
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PictureSurface target = Flat(width, height, kWhite);
        ScalePhotograph(source, {10, 5, 100, 80}, target);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = target.RowFromTop(y) + x * 3;
                ASSERT_EQ(p[0], 0x33);
                ASSERT_EQ(p[1], 0x66);
                ASSERT_EQ(p[2], 0x99);
            }
        }
    }
}

// Lanczos rings beside a hard edge: the overshoot is clamped, never wrapped round.
TEST(PhotographScaleTest, RingingAtAHardEdgeIsClampedToBlackAndWhite) {
    PictureSurface source = Flat(64, 8, 0);
    for (int y = 0; y < 8; ++y) std::fill_n(source.RowFromTop(y) + 32 * 3, 32 * 3, uint8_t{255});
    PictureSurface target = Flat(24, 3, 0x00808080);
    ScalePhotograph(source, {0, 0, 64, 8}, target);
    const uint8_t* row = target.RowFromTop(1);
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[23 * 3], 255);
    for (int x = 1; x < 24; ++x) EXPECT_GE(row[x * 3] + 2, row[(x - 1) * 3]) << x;
}

TEST(PhotographScaleTest, AFromOutsideTheSourceDrawsNothing) {
    const PictureSurface source = Flat(10, 10, 0);
    const std::vector<PictureRect> outside{{-1, 0, 5, 5}, {0, -1, 5, 5}, {6, 0, 5, 5},
                                           {0, 6, 5, 5},  {0, 0, 0, 5},  {0, 0, 5, 0}};
    for (const PictureRect& from : outside) {
        PictureSurface target = Flat(4, 4, kWhite);
        ScalePhotograph(source, from, target);
        EXPECT_EQ(target.RowFromTop(0)[0], 255);
    }
}

// The cut's neighbours feed the filter at its edges: a cut beside a white border does not
// take the border in, a cut at the picture's edge repeats nothing from outside.
TEST(PhotographScaleTest, OnlyTheCutsNeighboursFeedItsEdges) {
    PictureSurface source = Flat(100, 100, 0);
    for (int y = 0; y < 100; ++y) std::fill_n(source.RowFromTop(y), 10 * 3, uint8_t{255});
    PictureSurface target = Flat(10, 10, kWhite);
    ScalePhotograph(source, {40, 0, 60, 100}, target);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(target.RowFromTop(y)[0], 0) << y;
}

// Turning the small scaled picture gives what scaling the turned photograph gives.
TEST(PhotographScaleTest, TurningAfterScalingEqualsScalingTheUprightPart) {
    PictureSurface stored = Flat(90, 60, 0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 90; ++x) {
            uint8_t* p = stored.RowFromTop(y) + x * 3;
            p[0] = static_cast<uint8_t>(x * 2);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = static_cast<uint8_t>((x * y) % 251);
        }
    }
    const PictureRect cut{7, 4, 75, 50};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const bool swaps = SwapsSides(orientation);
        PictureSurface upright = stored;
        TurnUpright(upright, orientation);
        PictureSurface expected = Flat(swaps ? 20 : 30, swaps ? 30 : 20, kWhite);
        ScalePhotograph(upright, UprightRect(cut, orientation, 90, 60), expected);
        PictureSurface turned = Flat(expected.width, expected.height, kWhite);
        ScalePhotographUpright(stored, cut, orientation, turned);
        ASSERT_EQ(std::tie(turned.width, turned.height), std::tie(expected.width, expected.height));
        int worst = 0;
        for (size_t i = 0; i < expected.pixels.size(); ++i) {
            worst = std::max(worst, std::abs(expected.pixels[i] - turned.pixels[i]));
        }
        EXPECT_LE(worst, 1) << "only the order of float sums differs";
    }
}

// The reader leaves the filter 2.5 times the slot's size, at a scale that reduces evenly; a
// part read without room (a thumbnail) takes any of the library's eighths.
TEST(PhotographScaleTest, TheCutIsDecodedAtTheEvenScaleThatLeavesTheFilterItsRoom) {
    struct ScaleCase {
        int width, height;
        double room;
        int decodedWidth;
    };
    const std::vector<ScaleCase> cases{
        {80, 60, kScaleRoom, 200},                         // 1/8 leaves exactly 2.5 times
        {160, 120, kScaleRoom, 400},                       // 1/8 would leave 1.25 times
        {320, 240, kScaleRoom, 800},                       // 1/4 would leave 1.25 times
        {700, 525, kScaleRoom, 1600}, {500, 375, 1, 600},  // 3/8 covers the drawn size
    };
    TempFolder folder;
    const std::string photo = folder.Write("photo.jpg", CameraJpeg(Flat(1600, 1200, 0x808080), {}));
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " room " + std::to_string(c.room));
        PictureSurface decoded;
        PictureRect part;
        int fullWidth = 0;
        int fullHeight = 0;
        ASSERT_TRUE(ReadPicturePart(
            photo,
            [&](int sw, int sh) {
                return WantedPart{{0, 0, sw, sh}, c.width, c.height, c.room};
            },
            decoded, part, fullWidth, fullHeight));
        EXPECT_EQ(decoded.width, c.decodedWidth);
        EXPECT_EQ(part.width, c.decodedWidth);
    }
}
