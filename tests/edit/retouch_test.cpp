/*
 * Drives the brightness and contrast dialog through a fake, from the scroll messages of its
 * sliders to the stored slot file. Each test puts the user's actions into dialogs.retouch, which
 * runs while OpenRetouch has the dialog open: StartRetouch comes first, then scrolling, then
 * FinishRetouch or CancelRetouch. Expected pictures come from AdjustPixelsReference and are
 * compared exactly, which works because the slots are lossless bitmaps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "edit/edit_fixture.h"
#include "edit/hsv_adjust.h"

namespace {

namespace fs = std::filesystem;

using RetouchTest = EditFixture;

// Page codes go to the next multiple of 20 in their direction: 15 becomes 20, and -15 becomes -20
// or 0. Results stay within -50 to 50, so a page right from 50 stays there and a thumb at -70
// gives -50. Thumb codes use the message's position; the line and end codes read the slider, which
// is why 7 wins over 99.
TEST_F(RetouchTest, ScrollCodesChooseTheValue) {
    struct Case {
        int start;
        int code;
        int position;
        int slider;
        int value;
    };
    for (const Case& c :
         {Case{15, scroll_code::kPageRight, 0, 0, 20}, Case{-15, scroll_code::kPageLeft, 0, 0, -20},
          Case{-15, scroll_code::kPageRight, 0, 0, 0}, Case{50, scroll_code::kPageRight, 0, 0, 50},
          Case{0, scroll_code::kThumbTrack, 33, 0, 33},
          Case{0, scroll_code::kThumbPosition, -70, 0, -50},
          Case{0, scroll_code::kLineRight, 99, 7, 7},
          Case{0, scroll_code::kEndScroll, 0, -41, -41}}) {
        for (const int id : {control::kBrightnessSlider, control::kContrastSlider}) {
            dialogs.retouch = [&](Workspace& w) {
                w.StartRetouch(sliders);
                w.RetouchScroll(scroll_code::kThumbTrack, id, c.start);
                sliders.positions[id] = c.slider;
                w.RetouchScroll(c.code, id, c.position);
                // Read while the dialog is open, since the session is gone once it has been
                // cancelled.
                const RetouchSession& session = *w.edits.Retouch;
                EXPECT_EQ(id == control::kContrastSlider ? session.contrast : session.brightness,
                          c.value)
                    << c.start << " code " << c.code;
                w.CancelRetouch();
            };
            ws.OpenRetouch();
        }
    }
}

TEST_F(RetouchTest, PreviewCoversTheDisplayFromTheSavedCopyAndCancelPutsItBack) {
    const PictureSurface shown = ws.display.Display;
    dialogs.retouch = [&](Workspace& w) {
        w.StartRetouch(sliders);
        EXPECT_FALSE(view.controller.visible);
        EXPECT_EQ(sliders.ranges[control::kBrightnessSlider], std::make_pair(-50, 50));
        // Two scrolls in a row, with an expected picture adjusted by 20 alone. A preview built
        // upon the previous preview would carry the 40 as well.
        w.RetouchScroll(scroll_code::kThumbTrack, control::kBrightnessSlider, 40);
        w.RetouchScroll(scroll_code::kThumbTrack, control::kBrightnessSlider, 20);
        PictureSurface expected = shown;
        AdjustPixelsReference(expected.height, 20, 0, expected.width, expected.pixels.data());
        EXPECT_TRUE(Same(w.display.Display, expected));
        w.ResetRetouch();
        EXPECT_EQ(sliders.positions[control::kBrightnessSlider], 0);
        w.CancelRetouch();
    };
    ws.controller.ControllerVisible = true;
    ws.OpenRetouch();
    EXPECT_TRUE(Same(ws.display.Display, shown));
    EXPECT_TRUE(view.controller.visible);
    EXPECT_EQ(ws.edits.Retouch, nullptr);
}

TEST_F(RetouchTest, OkAtZeroWritesNothingAndKeepsTheEarlierUndo) {
    // This first edit leaves an undo behind, which the OK at zero must not replace.
    Retouch(20, 0, true);
    const auto written = fs::last_write_time(ws.openPage.SlotPaths[0]);
    Retouch(0, 0, true);
    EXPECT_EQ(fs::last_write_time(ws.openPage.SlotPaths[0]), written);
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
}

TEST_F(RetouchTest, OkAdjustsThePictureHeldAndCanBeUndone) {
    const PictureSurface before = StoredSlot(0);
    // A size typed for the next picture changes nothing here.
    view.controller.SetText(control::kWidth, "480");
    Retouch(20, -10, true);
    PictureSurface expected = before;
    AdjustPixelsReference(expected.height, 20, -10, expected.width, expected.pixels.data());
    EXPECT_TRUE(Same(StoredSlot(0), expected));
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
    ws.UndoLastEdit();
    EXPECT_TRUE(Same(StoredSlot(0), before));
}

TEST_F(RetouchTest, PhotographArrivingMeanwhileIsImportedAfterTheDialog) {
    const std::string photo = site.File("photo.bmp");
    ASSERT_TRUE(WritePictureFile(photo, Gradient(64, 48, 7), 90));
    ws.controller.AutoForward = 1;
    dialogs.retouch = [&](Workspace& w) {
        w.StartRetouch(sliders);
        // While the dialog is open the import returns false and the current slot stays put. The
        // photograph is taken in only after the adjustment is finished.
        EXPECT_FALSE(w.ImportSlotPicture(photo, true));
        EXPECT_EQ(w.openPage.CurrentSlot, 0);
        w.RetouchScroll(scroll_code::kThumbPosition, control::kBrightnessSlider, 30);
        w.FinishRetouch();
    };
    const PictureSurface before = StoredSlot(0);
    ws.OpenRetouch();
    // The adjustment went into slot 1, then the photograph replaced it and moved on.
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_FALSE(Same(StoredSlot(0), before));
    // The second slot still holds the picture the fixture gave it, so the photograph went into the
    // first slot before the move forward.
    EXPECT_TRUE(Same(StoredSlot(1), Gradient(48, 36, 2)));
}

}  // namespace
