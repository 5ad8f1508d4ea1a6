// PNG and TIFF photographs are reduced by whole boxes while their rows are decoded: the
// reduced part must be the box average of exactly the stored pixels it covers, whatever the
// layout of the file, its odd size, its orientation and where the part lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "support/camera_photos.h"
#include "support/photo_formats.h"
#include "support/temp_folder.h"

namespace {

constexpr int kWidth = 1001;
constexpr int kHeight = 757;

// Fine detail of 211 colours (few enough for a palette), different from pixel to pixel, so
// that a box one pixel off lands on other colours.
PictureSurface Pattern(int width, int height) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* p = picture.RowFromTop(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const int i = (x * 7 + y * 13 + (x * y) % 5) % 211;
            p[0] = static_cast<uint8_t>(i * 5 % 256);
            p[1] = static_cast<uint8_t>((i * 11 + 40) % 256);
            p[2] = static_cast<uint8_t>(255 - i);
        }
    }
    return picture;
}

// The PNG file with its eXIf chunk moved behind the pixels, where some writers put it.
std::string ExifAfterPixels(const std::string& png) {
    const size_t type = png.find("eXIf");
    const size_t end = png.find("IEND");
    if (type == std::string::npos || end == std::string::npos) return {};
    const size_t start = type - 4;
    const uint32_t length = static_cast<uint32_t>(static_cast<uint8_t>(png[start])) << 24 |
                            static_cast<uint32_t>(static_cast<uint8_t>(png[start + 1])) << 16 |
                            static_cast<uint32_t>(static_cast<uint8_t>(png[start + 2])) << 8 |
                            static_cast<uint8_t>(png[start + 3]);
    const std::string chunk = png.substr(start, 12 + length);
    std::string moved = png.substr(0, start) + png.substr(start + chunk.size());
    moved.insert(moved.find("IEND") - 4, chunk);
    return moved;
}

// The box average of `stored` over the boxes of `factor` that `cut` touches, boxes counted
// from the picture's top-left corner and cut short at its right and bottom edges.
PictureSurface BoxAverage(const PictureSurface& stored, PictureRect cut, int factor) {
    const int firstColumn = cut.left / factor;
    const int firstRow = cut.top / factor;
    const int columns = (cut.left + cut.width + factor - 1) / factor - firstColumn;
    const int rows = (cut.top + cut.height + factor - 1) / factor - firstRow;
    PictureSurface reduced;
    reduced.Create(columns, rows, 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            unsigned sums[3] = {};
            unsigned count = 0;
            for (int y = (firstRow + r) * factor;
                 y < std::min((firstRow + r + 1) * factor, stored.height); ++y) {
                for (int x = (firstColumn + c) * factor;
                     x < std::min((firstColumn + c + 1) * factor, stored.width); ++x) {
                    const uint8_t* p = stored.RowFromTop(y) + x * 3;
                    for (int k = 0; k < 3; ++k) sums[k] += p[k];
                    ++count;
                }
            }
            uint8_t* out = reduced.RowFromTop(r) + c * 3;
            for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(sums[k] / count);
        }
    }
    return reduced;
}

// The largest difference of any byte of two pictures' pixels; 256 for different sizes.
int LargestDifference(const PictureSurface& a, const PictureSurface& b) {
    if (a.width != b.width || a.height != b.height) return 256;
    int largest = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width * 3; ++x) {
            largest = std::max(largest, std::abs(a.RowFromTop(y)[x] - b.RowFromTop(y)[x]));
        }
    }
    return largest;
}

std::string Png(const PictureSurface& stored, const PhotoExtras& extras) {
    return PngPhoto(stored, extras);
}
std::string Png16(const PictureSurface& stored, const PhotoExtras& extras) {
    return PngPhoto(stored, extras, PngLayout::kRgb16);
}
std::string PalettePng(const PictureSurface& stored, const PhotoExtras& extras) {
    return PngPhoto(stored, extras, PngLayout::kPalette);
}
std::string InterlacedPng(const PictureSurface& stored, const PhotoExtras& extras) {
    return PngPhoto(stored, extras, PngLayout::kInterlaced);
}
std::string PngExifAfterPixels(const PictureSurface& stored, const PhotoExtras& extras) {
    return ExifAfterPixels(PngPhoto(stored, extras));
}

}  // namespace

TEST(ReducedDecodeTest, PartIsTheBoxAverageOfTheStoredPixelsItCovers) {
    const PictureSurface upright = Pattern(kWidth, kHeight);
    constexpr PictureRect kWhole{0, 0, kWidth, kHeight};
    constexpr PictureRect kOffGrid{13, 7, 600, 450};
    constexpr PictureRect kAtEdge{401, 307, 600, 450};
    const struct Case {
        const char* name;
        const char* file;
        std::string (*make)(const PictureSurface&, const PhotoExtras&);
        int orientation;
        // The part of the upright picture, drawn at width x height with room.
        PictureRect part;
        int width, height;
        double room;
        int factor;
        // A HEIC file: lossy, and turned by the decoder, so the reference is its own whole
        // decode, upright.
        bool decoderTurns = false;
    } cases[] = {
        {"odd-sized PNG, whole, edge boxes cut short", "p.png", Png, 1, kWhole, 100, 75, 2.5, 4},
        {"PNG, a part off the box grid", "p.png", Png, 1, kOffGrid, 80, 60, 2.5, 3},
        {"PNG, a part at the bottom-right edge", "p.png", Png, 1, kAtEdge, 60, 45, 2.5, 4},
        {"PNG drawn at full size is not reduced", "p.png", Png, 1, kOffGrid, 0, 0, 2.5, 1},
        {"PNG for a thumbnail, without room", "p.png", Png, 1, kWhole, 100, 75, 1, 10},
        {"16-bit PNG orientation 6", "p.png", Png16, 6, kOffGrid, 80, 60, 2.5, 3},
        {"palette PNG orientation 8", "p.png", PalettePng, 8, kAtEdge, 60, 45, 2.5, 4},
        {"interlaced PNG orientation 3", "p.png", InterlacedPng, 3, kOffGrid, 80, 60, 2.5, 3},
        {"PNG whose eXIf follows the pixels, orientation 6", "p.png", PngExifAfterPixels, 6,
         kOffGrid, 80, 60, 2.5, 3},
        {"TIFF in strips orientation 2", "p.tif", TiffPhoto, 2, kAtEdge, 60, 45, 2.5, 4},
        {"tiled TIFF orientation 5", "p.tif", TiledTiffPhoto, 5, kOffGrid, 80, 60, 2.5, 3},
        {"tiled TIFF, whole", "p.tif", TiledTiffPhoto, 1, kWhole, 100, 75, 2.5, 4},
        {"HEIC, a part at the bottom-right edge", "p.heic", HeicPhoto, 1, kAtEdge, 60, 45, 2.5, 4,
         true},
        {"HEIC turned by its file, a part off the box grid", "p.heic", HeicPhoto, 6, kOffGrid, 80,
         60, 2.5, 3, true},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureSurface stored = StoredAs(upright, c.orientation);
        const std::string bytes = c.make(stored, {c.orientation, "", false});
        ASSERT_FALSE(bytes.empty());
        const std::string path = folder.Write(c.file, bytes);
        const PartChooser choose = [&](int w, int h) {
            EXPECT_EQ(std::tie(w, h), std::tie(kWidth, kHeight)) << "the chooser sees it upright";
            return WantedPart{c.part, c.width, c.height, c.room};
        };
        const int storedOrientation = c.decoderTurns ? kUpright : c.orientation;
        PictureSurface reference = stored;
        if (c.decoderTurns) {
            PictureRect whole;
            int w = 0;
            int h = 0;
            ASSERT_TRUE(ReadPicturePart(path, {}, reference, whole, w, h));
        }
        const PictureRect cut =
            UprightRect(c.part, InverseOrientation(storedOrientation), kWidth, kHeight);
        const PictureSurface expected = BoxAverage(reference, cut, c.factor);

        PictureSurface reduced;
        PictureRect part;
        int fullWidth = 0;
        int fullHeight = 0;
        int orientation = 0;
        ASSERT_TRUE(ReadPicturePart(path, choose, reduced, part, fullWidth, fullHeight,
                                    PictureKind::kByName, &orientation));
        EXPECT_EQ(orientation, storedOrientation);
        EXPECT_EQ(std::tie(fullWidth, fullHeight), std::tie(kWidth, kHeight));
        // Rounded to the nearest level; the reference truncates.
        EXPECT_LE(LargestDifference(reduced, expected), 1)
            << reduced.width << " x " << reduced.height << " against " << expected.width << " x "
            << expected.height;
        // The part lies where the cut does, to a box.
        const int left = cut.left - cut.left / c.factor * c.factor;
        const int top = cut.top - cut.top / c.factor * c.factor;
        EXPECT_NEAR(part.left, static_cast<double>(left) / c.factor, 0.5);
        EXPECT_NEAR(part.top, static_cast<double>(top) / c.factor, 0.5);
        EXPECT_NEAR(part.width, static_cast<double>(cut.width) / c.factor, 1);
        EXPECT_NEAR(part.height, static_cast<double>(cut.height) / c.factor, 1);
        EXPECT_LE(part.left + part.width, reduced.width);
        EXPECT_LE(part.top + part.height, reduced.height);

        // Asked for upright, the same reduced pixels come turned.
        PictureSurface turned;
        PictureRect uprightPart;
        ASSERT_TRUE(ReadPicturePart(path, choose, turned, uprightPart, fullWidth, fullHeight));
        PictureSurface expectedTurned = reduced;
        TurnUpright(expectedTurned, storedOrientation);
        EXPECT_EQ(LargestDifference(turned, expectedTurned), 0);
        const PictureRect turnedPart =
            UprightRect(part, storedOrientation, reduced.width, reduced.height);
        EXPECT_EQ(
            std::tie(uprightPart.left, uprightPart.top, uprightPart.width, uprightPart.height),
            std::tie(turnedPart.left, turnedPart.top, turnedPart.width, turnedPart.height));
    }
}

// A file cut off in its pixels is refused, whether the cut falls before or after the part.
TEST(ReducedDecodeTest, FileCutOffInItsPixelsIsRefused) {
    const PictureSurface picture = Pattern(kWidth, kHeight);
    TempFolder folder;
    for (const auto& [name, bytes] : {std::pair{std::string("p.png"), PngPhoto(picture, {})},
                                      {std::string("p.tif"), TiffPhoto(picture, {})}}) {
        SCOPED_TRACE(name);
        for (const size_t kept : {bytes.size() / 3, bytes.size() * 9 / 10}) {
            const std::string path = folder.Write(name, bytes.substr(0, kept));
            PictureSurface reduced;
            PictureRect part;
            int fullWidth = 0;
            int fullHeight = 0;
            const PartChooser top = [](int w, int h) {
                return WantedPart{{0, 0, w, h / 4}, 100, 20, 2.5};
            };
            EXPECT_FALSE(ReadPicturePart(path, top, reduced, part, fullWidth, fullHeight));
            EXPECT_FALSE(reduced.HoldsPicture());
        }
    }
}

// A picture drawn as a single pixel: the boxes are as large as the sums allow, and white stays
// white.
TEST(ReducedDecodeTest, HugeBoxesOfWhiteStayWhite) {
    PictureSurface white;
    white.Create(4200, 4200, 0xFFFFFF);
    TempFolder folder;
    const std::string path = folder.Write("white.png", PngPhoto(white, {}));
    PictureSurface reduced;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    const PartChooser dot = [](int w, int h) { return WantedPart{{0, 0, w, h}, 1, 1, 1}; };
    ASSERT_TRUE(ReadPicturePart(path, dot, reduced, part, fullWidth, fullHeight));
    ASSERT_EQ(std::tie(reduced.width, reduced.height), std::make_tuple(2, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(reduced.RowFromTop(y)[x], 255);
    }
}
