#include <gtest/gtest.h>

#include <filesystem>

#include "edit/edit_fixture.h"
#include "edit/rotate.h"

namespace fs = std::filesystem;

namespace {

using UndoRotateTest = EditFixture;

TEST_F(UndoRotateTest, RotationTurnsThePictureHeldNotTheTypedSize) {
    const PictureSurface big = Gradient(160, 120, 4);
    ASSERT_TRUE(WritePictureFile(ws.SlotPaths[0], big, 90));
    ws.LoadSlotPicture();
    ws.UpdateController();
    // The width typed for the next picture does not change the picture there is.
    view.controller.SetText(control::kWidth, "48");
    ASSERT_EQ(std::tie(ws.SlotWidth, ws.SlotHeight), std::make_tuple(48, 36));
    ws.RotateSlotPicture();
    PictureSurface expected = big;
    RotateSurface90(expected);
    EXPECT_TRUE(Same(StoredSlot(0), expected));
    EXPECT_EQ(std::tie(ws.SlotWidth, ws.SlotHeight), std::make_tuple(120, 160));
    EXPECT_EQ(view.controller.Text(control::kWidth), "120");
    EXPECT_EQ(view.controller.Text(control::kHeight), "160");
    EXPECT_FALSE(ws.ControlsUpdating);
    EXPECT_EQ(ws.UndoAvailable, 0);
}

TEST_F(UndoRotateTest, FourRotationsAndAMissingFile) {
    const PictureSurface original = StoredSlot(0);
    for (int i = 0; i < 4; ++i) ws.RotateSlotPicture();
    EXPECT_TRUE(Same(StoredSlot(0), original));

    ws.DefaultWidth = 40;
    ws.DefaultHeight = 30;
    fs::remove(ws.SlotPaths[1]);
    ws.NextSlot();
    ws.RotateSlotPicture();
    const PictureSurface white = StoredSlot(1);
    EXPECT_EQ(std::tie(white.width, white.height), std::make_tuple(30, 40));
    EXPECT_EQ(white.RowFromTop(10)[10 * 3], 255);
}

TEST_F(UndoRotateTest, UndoRestoresPictureFileAndSizeOnce) {
    const PictureSurface before = StoredSlot(0);
    ws.TakeBackup();
    ws.Slot.Create(20, 10, 0);
    ws.SlotWidth = 20;
    ws.SlotHeight = 10;
    ws.UndoLastEdit();
    EXPECT_TRUE(Same(StoredSlot(0), before));
    EXPECT_EQ(std::tie(ws.SlotWidth, ws.SlotHeight), std::make_tuple(48, 36));
    EXPECT_EQ(view.controller.Text(control::kWidth), "48");
    EXPECT_EQ(ws.UndoAvailable, 0);
    // A second undo finds nothing to do.
    ws.Slot.Create(20, 10, 0);
    ws.UndoLastEdit();
    EXPECT_EQ(ws.Slot.width, 20);
}

}  // namespace
