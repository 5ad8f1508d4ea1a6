/*
 * Checks that loading a slot whose index lies outside the slot count puts an all-white picture of
 * the default size in both the slot and the display. The fixture writes three coloured pictures
 * and then lowers the count; the test loads a real slot before each bad index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "page/page_fixture.h"
#include "picture/picture_file.h"

namespace {

// Compares three bytes per pixel, leaving out any row padding. A picture without rows also passes,
// so the sizes are checked separately.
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
            // Gives 0x204080, 0x408100 and 0x60C180: none is white, so a loaded file can't pass
            // for the blank picture.
            picture.Create(64, 48, 0x204080 * static_cast<uint32_t>(i));
            const std::string path = site.File("s" + std::to_string(i) + ".bmp");
            WritePictureFile(path, picture, 90);
            ws.AddSlot(path);
        }
        ws.openPage.SlotCount = 2;
    }
};

TEST_F(SlotPictureTest, ACurrentSlotOutsideTheSlotListShowsTheWhitePicture) {
    ASSERT_GT(ws.openPage.SlotPaths.size(), 3u);
    // Index 2 still names a file, so only the count of 2 rules it out; size() is the first index
    // past the table.
    for (const int slot : {-1, 2, 3, static_cast<int>(ws.openPage.SlotPaths.size()), 1'000'000}) {
        SCOPED_TRACE(slot);
        // Without this reload, white left by the previous index could satisfy the checks.
        ws.openPage.CurrentSlot = 0;
        ws.LoadSlotPicture();
        ASSERT_EQ(ws.slotPicture.SlotWidth, 64);
        ws.openPage.CurrentSlot = slot;
        ws.LoadSlotPicture();
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::tie(ws.pictureSettings.DefaultWidth, ws.pictureSettings.DefaultHeight));
        EXPECT_EQ(std::tie(ws.slotPicture.Slot.width, ws.slotPicture.Slot.height),
                  std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight));
        EXPECT_TRUE(AllWhite(ws.slotPicture.Slot));
        EXPECT_TRUE(AllWhite(ws.display.Display));
    }
}

}  // namespace
