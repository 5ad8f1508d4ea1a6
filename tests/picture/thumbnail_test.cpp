/*
 * Tests reading a picture file as a thumbnail fitted into a box, and the version value that tells
 * one writing of a file from the next. Pictures are written into a temporary folder and read back,
 * so the tests cover real files, including unreadable ones and things that are not regular files.
 */
#include "picture/thumbnail.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

#include "picture/picture_file.h"
#include "support/temp_folder.h"

namespace {

// One colour, so that any reduction keeps it.
PictureSurface Solid(int width, int height, uint32_t colour) {
    PictureSurface picture;
    picture.Create(width, height, colour);
    return picture;
}

// Whether the pixel's blue, green and red are within `slack` of the colour (0x00BBGGRR).
bool Near(const uint8_t* pixel, uint32_t colour, int slack) {
    for (int i = 0; i < 3; ++i) {
        // Byte 0 is compared with the highest of the three colour bytes: 0x3366CC expects 0x33,
        // 0x66, 0xCC in memory order.
        const int wanted = static_cast<int>((colour >> (8 * (2 - i))) & 0xFF);
        if (std::abs(pixel[i] - wanted) > slack) return false;
    }
    return true;
}

TEST(ThumbnailTest, PicturesAreReducedIntoTheBoxKeepingTheirRatio) {
    struct Case {
        const char* name;
        int width;
        int height;
        int thumbWidth;
        int thumbHeight;
    };
    // The tighter side of the 60 by 45 box sets the scale and fractions are dropped: 300x600 gives
    // 22.5 by 45, so 22. A side never falls to 0, as 1x1000 shows, and 30x20 is enlarged.
    const Case cases[] = {
        {"default slot.jpg", 480, 360, 60, 45},  {"photograph.jpg", 2400, 1600, 60, 40},
        {"portrait.jpg", 300, 600, 22, 45},      {"panorama.jpg", 2000, 100, 60, 3},
        {"thread.jpg", 1, 1000, 1, 45},          {"small.jpg", 30, 20, 60, 40},
        {"lossless slot.bmp", 480, 360, 60, 45},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(WritePictureFile(path, Solid(c.width, c.height, 0x3366CC), 90)) << c.name;
        PictureSurface thumbnail;
        ASSERT_TRUE(ReadThumbnail(path, 60, 45, thumbnail)) << c.name;
        EXPECT_EQ(std::tie(thumbnail.width, thumbnail.height),
                  std::tie(c.thumbWidth, c.thumbHeight))
            << c.name;
        const uint8_t* middle =
            thumbnail.RowFromTop(thumbnail.height / 2) + thumbnail.width / 2 * 3;
        // The slack allows for the small colour shifts of lossy JPEG storage.
        EXPECT_TRUE(Near(middle, 0x3366CC, 6)) << c.name;
    }
}

TEST(ThumbnailTest, WhatCannotBeReadGivesNoThumbnail) {
    const TempFolder folder;
    // The 2x2 start size shows whether a failed read has replaced the caller's picture.
    PictureSurface thumbnail = Solid(2, 2, 0);
    for (const std::string& path :
         {folder.Write("text.jpg", "not a picture"), folder.File("missing.jpg"),
          folder.Write("cut.jpg", "\xFF\xD8\xFF\xE0")}) {
        EXPECT_FALSE(ReadThumbnail(path, 60, 45, thumbnail)) << path;
        EXPECT_EQ(thumbnail.width, 2) << path;
    }
    ASSERT_TRUE(WritePictureFile(folder.File("good.jpg"), Solid(8, 8, 0), 90));
    // The file is readable, so only the box without width can be the cause of this refusal.
    EXPECT_FALSE(ReadThumbnail(folder.File("good.jpg"), 0, 45, thumbnail));
}

TEST(ThumbnailTest, EveryWriteOfAPictureGivesANewVersion) {
    const TempFolder folder;
    const std::string path = folder.File("slot.jpg");
    EXPECT_FALSE(PictureVersionOf(path));
    ASSERT_TRUE(WritePictureFile(path, Solid(48, 36, 0x123456), 90));
    const std::optional<PictureVersion> first = PictureVersionOf(path);
    ASSERT_TRUE(first);
    // Asking twice without a write gives equal versions, so the later difference comes from the
    // write.
    EXPECT_TRUE(*PictureVersionOf(path) == *first);
    // The same picture written again, at once, is another version of the file.
    ASSERT_TRUE(WritePictureFile(path, Solid(48, 36, 0x123456), 90));
    const std::optional<PictureVersion> second = PictureVersionOf(path);
    ASSERT_TRUE(second);
    EXPECT_FALSE(*second == *first);
}

TEST(ThumbnailTest, OnlyRegularFilesHaveAVersion) {
    const TempFolder folder;
    // Opening a pipe for reading normally waits for a writer, so a version lookup that did so
    // would hang here.
    ASSERT_EQ(mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.File("folder.jpg").c_str(), 0700), 0);
    EXPECT_FALSE(PictureVersionOf(folder.File("pipe.jpg")));
    EXPECT_FALSE(PictureVersionOf(folder.File("folder.jpg")));
}

}  // namespace
