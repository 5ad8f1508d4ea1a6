/*
 * Checks the two steps a live view frame goes through, on flat grey pictures whose every byte is
 * known in advance. Drawing is tested by reading single pixels back after the slot's crop frame
 * has been laid over the picture. Decoding is tested on a JPEG written to a temporary folder and
 * read back as raw bytes, the form in which the decoder takes it.
 */
#include "camera/live_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "picture/picture_file.h"
#include "support/temp_folder.h"

namespace {

PictureSurface Grey(int width, int height, uint8_t value) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        // Three bytes a pixel, all alike, so the order of the colours does not matter here.
        for (int x = 0; x < width * 3; ++x) picture.RowFromTop(y)[x] = value;
    }
    return picture;
}

// Blue, green and red of the pixel at x, y from the top.
std::string Pixel(const PictureSurface& picture, int x, int y) {
    const uint8_t* p = picture.RowFromTop(y) + x * 3;
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// The outline is two pixels wide and lies inside the crop: for the square slot columns 6 and 7 are
// outline, 8 is untouched and 41 is the last outlined one. Shading halves the grey, 200 to 100.
TEST(LiveViewTest, TheSlotsCropFrameIsOutlinedAndWhatFallsOutsideShaded) {
    struct Case {
        int slotWidth;
        int slotHeight;
        int x;
        int y;
        std::string pixel;
    };
    const std::string outline = "0,230,255";
    // A 48 x 36 frame: a square slot is cut to 36 x 36 from x 6, a wide one to 48 x 24
    // from y 6, one of the frame's own shape to all of it.
    for (const Case& c :
         {Case{1, 1, 0, 18, "100,100,100"}, Case{1, 1, 6, 18, outline}, Case{1, 1, 7, 18, outline},
          Case{1, 1, 8, 18, "200,200,200"}, Case{1, 1, 41, 18, outline},
          Case{1, 1, 42, 18, "100,100,100"}, Case{2, 1, 24, 5, "100,100,100"},
          Case{2, 1, 24, 6, outline}, Case{2, 1, 24, 18, "200,200,200"}, Case{4, 3, 0, 0, outline},
          Case{4, 3, 24, 18, "200,200,200"}}) {
        SCOPED_TRACE(std::to_string(c.slotWidth) + ":" + std::to_string(c.slotHeight) + " at " +
                     std::to_string(c.x) + "," + std::to_string(c.y));
        // Drawing changes the picture in place, so each case needs a fresh one or the shading
        // would add up.
        PictureSurface frame = Grey(48, 36, 200);
        DrawSlotFrame(frame, c.slotWidth, c.slotHeight);
        EXPECT_EQ(Pixel(frame, c.x, c.y), c.pixel);
    }
    PictureSurface frame = Grey(48, 36, 200);
    DrawSlotFrame(frame, 0, 36);
    EXPECT_EQ(Pixel(frame, 0, 0), "200,200,200") << "a slot without a size draws nothing";
}

TEST(LiveViewTest, FramesAreDecodedScaledIntoTheBoxAndDamagedOnesRefused) {
    const TempFolder folder;
    const std::string path = folder.File("frame.jpg");
    ASSERT_TRUE(WritePictureFile(path, Grey(640, 480, 128), 90));
    std::string jpeg;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char block[4096];
        for (size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;) {
            jpeg.append(block, read);
        }
        std::fclose(file);
    }
    struct Case {
        int boxWidth;
        int boxHeight;
        int width;
        int height;
    };
    // The 4:3 shape is kept and the tighter side decides: in a box of 100 x 300 the width does,
    // giving 100 x 75.
    for (const Case& c : {Case{480, 360, 480, 360}, Case{160, 160, 160, 120},
                          Case{100, 300, 100, 75}, Case{640, 480, 640, 480}}) {
        SCOPED_TRACE(std::to_string(c.boxWidth) + "x" + std::to_string(c.boxHeight));
        PictureSurface frame;
        ASSERT_TRUE(DecodeLiveFrame(jpeg, c.boxWidth, c.boxHeight, frame));
        EXPECT_EQ(frame.width, c.width);
        EXPECT_EQ(frame.height, c.height);
    }
    // A refused frame must leave the picture passed in as it was, so its width is still 4 after
    // both failures.
    PictureSurface kept = Grey(4, 4, 1);
    EXPECT_FALSE(DecodeLiveFrame(jpeg.substr(0, 100), 480, 360, kept));
    EXPECT_FALSE(DecodeLiveFrame("", 480, 360, kept));
    EXPECT_EQ(kept.width, 4);
}

}  // namespace
