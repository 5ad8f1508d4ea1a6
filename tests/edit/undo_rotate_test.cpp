/*
 * Checks the quarter turn of the current slot's picture and its undo. The tests act on ws and then
 * compare places that must agree: the stored slot file, the picture and size in memory, and the
 * controller's fields. A turn works from the picture held, swaps width and height and adds one
 * undo step; without a current slot it must return false and leave everything alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "edit/rotate.h"

namespace fs = std::filesystem;

namespace {

using UndoRotateTest = EditFixture;

TEST_F(UndoRotateTest, RotationTurnsThePictureHeldNotTheTypedSize) {
    const PictureSurface big = Gradient(160, 120, 4);
    ASSERT_TRUE(WritePictureFile(ws.openPage.SlotPaths[0], big, 90));
    ws.LoadSlotPicture();
    ws.UpdateController();
    // The width typed for the next picture does not change the picture there is.
    view.controller.SetText(control::kWidth, "48");
    // The height follows the typed width in the picture's proportions: 48 * 120 / 160 gives 36.
    ASSERT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(48, 36));
    ws.RotateSlotPicture();
    // Built from the full 160 x 120 pixels, so turning a copy scaled to 48 x 36 would give 36 x 48
    // and fail.
    PictureSurface expected = big;
    RotateSurface90(expected);
    EXPECT_TRUE(Same(StoredSlot(0), expected));
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(120, 160));
    EXPECT_EQ(view.controller.Text(control::kWidth), "120");
    EXPECT_EQ(view.controller.Text(control::kHeight), "160");
    EXPECT_FALSE(ws.controller.ControlsUpdating);
    // The turn is a step of the slot's history.
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
}

TEST_F(UndoRotateTest, FourRotationsAndAMissingFile) {
    const PictureSurface original = StoredSlot(0);
    // Four quarter turns make one full turn, so the stored picture must end as it began.
    for (int i = 0; i < 4; ++i) ws.RotateSlotPicture();
    EXPECT_TRUE(Same(StoredSlot(0), original));

    ws.pictureSettings.DefaultWidth = 40;
    ws.pictureSettings.DefaultHeight = 30;
    fs::remove(ws.openPage.SlotPaths[1]);
    ws.NextSlot();
    // With its file gone, the slot counts as a white picture of the default 40 x 30, which the
    // turn stores as 30 x 40.
    ws.RotateSlotPicture();
    const PictureSurface white = StoredSlot(1);
    EXPECT_EQ(std::tie(white.width, white.height), std::make_tuple(30, 40));
    EXPECT_EQ(white.RowFromTop(10)[10 * 3], 255);
}

TEST_F(UndoRotateTest, RotationWithoutASlotFileChangesNothing) {
    struct Case {
        const char* name;
        int slotCount;
        int currentSlot;
    };
    ws.browser.UpdateBrowser = 1;
    // A slot is current from 0 to SlotCount - 1. In the last case the file of slot 2 is still
    // there, so the count has to decide.
    for (const Case& c :
         {Case{"a page without pictures", 0, 0}, Case{"before the first slot", 3, -1},
          Case{"past the last slot", 3, 3}, Case{"past the last slot of a shorter page", 2, 2}}) {
        SCOPED_TRACE(c.name);
        ws.openPage.SlotCount = c.slotCount;
        ws.openPage.CurrentSlot = c.currentSlot;
        // A size typed for the next picture, which the controller keeps showing.
        view.controller.SetText(control::kWidth, "64");
        // Copied by value after the typing: references into ws would be compared with themselves,
        // and the typed 64 must survive the refused turn.
        const std::map<int, std::string> fields = view.controller.texts;
        const PictureSurface slot = ws.slotPicture.Slot;
        const int width = ws.slotPicture.SlotWidth;
        const int height = ws.slotPicture.SlotHeight;
        const PictureSurface shown = ws.display.Display;
        const std::vector<PictureSurface> files{StoredSlot(0), StoredSlot(1), StoredSlot(2)};
        const int redraws = view.redraws;
        EXPECT_FALSE(ws.RotateSlotPicture());
        EXPECT_TRUE(Same(ws.slotPicture.Slot, slot));
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::tie(width, height));
        EXPECT_EQ(view.controller.texts, fields);
        EXPECT_TRUE(Same(ws.display.Display, shown));
        EXPECT_EQ(view.redraws, redraws);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Same(StoredSlot(i), files[i])) << i;
        EXPECT_TRUE(shell.starts.empty());
        EXPECT_EQ(ws.browser.BrowserChange, 0);
        EXPECT_TRUE(prompter.shown.empty());
    }
}

TEST_F(UndoRotateTest, UndoRestoresPictureFileAndSizeOnce) {
    const PictureSurface before = StoredSlot(0);
    ws.RotateSlotPicture();
    ASSERT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(36, 48));
    EXPECT_TRUE(ws.UndoLastEdit());
    EXPECT_TRUE(Same(StoredSlot(0), before));
    EXPECT_TRUE(Same(ws.slotPicture.Slot, before));
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(48, 36));
    EXPECT_EQ(view.controller.Text(control::kWidth), "48");
    // The turn added a single step, so one undo brings the count back to 0.
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    // A second undo finds nothing to do.
    EXPECT_FALSE(ws.UndoLastEdit());
    EXPECT_TRUE(Same(StoredSlot(0), before));
}

}  // namespace
