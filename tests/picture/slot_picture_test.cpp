/*
 * Checks what loading a slot picture does when the current slot number lies outside the slots in
 * use. The fixture writes three bitmaps, registers them and then lowers the slot count, and the
 * test goes from a loadable slot to each bad number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "page/page_fixture.h"
#include "picture/picture_file.h"

namespace {

bool AllWhite(const PictureSurface& picture) {
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.RowFromTop(y);
        if (!std::all_of(row, row + picture.width * 3, [](uint8_t v) { return v == 255; })) {
            return false;
        }
    }
    return true;
}

// A page of two slots loaded after one of three: the slot table still names the third
// picture, and has room for more.
class SlotPictureTest : public PageFixture {
  protected:
    SlotPictureTest() {
        for (int i = 1; i <= 3; ++i) {
            PictureSurface picture;
            picture.Create(64, 48, 0x204080 * static_cast<uint32_t>(i));
            const std::string path = site.File("s" + std::to_string(i) + ".bmp");
            WritePictureFile(path, picture, 90);
            ws.AddSlot(path);
        }
        // Only the count shrinks while the path of the third picture stays, so slot 2 must be
        // refused by the count and not by a failed read.
        ws.SlotCount = 2;
    }
};

TEST_F(SlotPictureTest, ACurrentSlotOutsideTheSlotListShowsTheWhitePicture) {
    ASSERT_GT(ws.SlotPaths.size(), 3u);
    for (const int slot : {-1, 2, 3, static_cast<int>(ws.SlotPaths.size()), 1'000'000}) {
        SCOPED_TRACE(slot);
        // Loading slot 0 first in each round puts a real picture in place, so leftovers of it
        // would show.
        ws.CurrentSlot = 0;
        ws.LoadSlotPicture();
        ASSERT_EQ(ws.SlotWidth, 64);
        ws.CurrentSlot = slot;
        ws.LoadSlotPicture();
        EXPECT_EQ(std::tie(ws.SlotWidth, ws.SlotHeight),
                  std::tie(ws.DefaultWidth, ws.DefaultHeight));
        EXPECT_EQ(std::tie(ws.Slot.width, ws.Slot.height), std::tie(ws.SlotWidth, ws.SlotHeight));
        EXPECT_TRUE(AllWhite(ws.Slot));
        EXPECT_TRUE(AllWhite(ws.Display));
    }
}

}  // namespace
