/*
 * Drives an open page through EditFixture and checks which slots count as shot, which as edited,
 * and what moving between slots changes. Marks() flattens the state of the page's slots into one
 * string, so a test can compare the whole page after a capture, an edit, an undo or a load. The
 * tests work on the fixture's ws, and their order of calls matters: a slot is made current first,
 * then captured, then edited, because edits and captures go to the current slot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"

namespace {

namespace fs = std::filesystem;

class SlotOverviewTest : public EditFixture {
  protected:
    // Each slot's marks, "-" for a placeholder, "S" shot, "E" edited.
    std::string Marks() const {
        // Each slot adds its marks and one trailing space, so a slot both shot and edited reads
        // "SE " and expected strings must end in a space.
        std::string marks;
        for (int slot = 0; slot < ws.openPage.SlotCount; ++slot) {
            const SlotMark mark = ws.SlotMarkOf(slot);
            marks += mark.shot ? (mark.edited ? "SE " : "S ") : (mark.edited ? "-E " : "- ");
        }
        return marks;
    }
};

TEST_F(SlotOverviewTest, SlotsWithoutAPhotographOfThisSessionArePlaceholders) {
    EXPECT_EQ(Marks(), "- - - ");
    // Out of the page: nothing.
    EXPECT_FALSE(ws.SlotMarkOf(-1).shot || ws.SlotMarkOf(3).shot);
}

TEST_F(SlotOverviewTest, ACaptureFileOfThisSessionMarksItsSlotShot) {
    ws.GoToSlot(1);
    WriteCapture(64, 48);
    EXPECT_EQ(Marks(), "- S - ");
    // Another session's capture file of that slot is not this session's photograph.
    ws.capture.SessionStamp = "20991231_235959";
    EXPECT_EQ(Marks(), "- - - ");
}

TEST_F(SlotOverviewTest, EachEditMarksTheSlotItChanged) {
    struct Case {
        const char* edit;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"rotation", [this] { ws.RotateSlotPicture(); }},
        {"brightness and contrast", [this] { Retouch(20, 10, true); }},
        {"trimming", [this] { Trim(true); }},
    };
    for (const Case& c : cases) {
        ws.edits.SlotEdits.Clear();
        // Leaves slot 2, where the previous case ended. Going to the current slot changes nothing,
        // so without this step its picture would not be loaded again.
        ws.GoToSlot(0);
        ws.GoToSlot(2);
        WriteCapture(96, 72);
        c.run();
        EXPECT_EQ(Marks(), "- - SE ") << c.edit;
        fs::remove(ws.CaptureFileName());
    }
}

TEST_F(SlotOverviewTest, EditsThatChangeNothingOrAreCancelledMarkNothing) {
    Retouch(0, 0, true);
    Retouch(30, 30, false);
    EXPECT_EQ(Marks(), "- - - ");
}

TEST_F(SlotOverviewTest, AnEditThatCouldNotBeStoredMarksNothing) {
    // The slot now points into a folder this test does not create, so the rotated picture has
    // nowhere to be written.
    ws.openPage.SlotPaths[0] = site.File("gone/slot1.bmp");
    ws.RotateSlotPicture();
    EXPECT_EQ(Marks(), "- - - ");
}

TEST_F(SlotOverviewTest, UndoTakesBackTheMarkOfTheEditItUndoes) {
    Retouch(20, 0, true);
    EXPECT_EQ(Marks(), "-E - - ");
    ws.UndoLastEdit();
    EXPECT_EQ(Marks(), "- - - ");
    // After two edits the undo leaves the first one in place.
    Retouch(20, 0, true);
    // The undo copy goes back one edit only: here to the picture brightened by the first.
    Retouch(-20, 0, true);
    ws.UndoLastEdit();
    EXPECT_EQ(Marks(), "-E - - ");
}

TEST_F(SlotOverviewTest, ANewPhotographReplacesTheEditedPicture) {
    Retouch(20, 0, true);
    const std::string photo = site.File("photo.bmp");
    ASSERT_TRUE(WritePictureFile(photo, Gradient(64, 48, 5), 90));
    ASSERT_TRUE(ws.ImportSlotPicture(photo, false));
    EXPECT_EQ(Marks(), "- - - ");
}

TEST_F(SlotOverviewTest, OpeningAPageStartsWithoutEditMarks) {
    PictureSurface picture = Gradient(48, 36, 1);
    ASSERT_TRUE(WritePictureFile(site.File("a.jpg"), picture, 90));
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    Retouch(20, 0, true);
    EXPECT_EQ(Marks(), "-E - ");
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    EXPECT_EQ(Marks(), "- - ");
}

TEST_F(SlotOverviewTest, GoToSlotMovesOnlyInsideThePage) {
    struct Case {
        int target;
        int current;
        std::string number;
    };
    // The order counts: -1 and 3 follow the move to slot 0, so a refused move must leave 0 and its
    // one-based number "1".
    const Case cases[] = {{2, 2, "3"}, {0, 0, "1"}, {-1, 0, "1"}, {3, 0, "1"}};
    for (const Case& c : cases) {
        ws.GoToSlot(c.target);
        EXPECT_EQ(ws.openPage.CurrentSlot, c.current) << c.target;
        EXPECT_EQ(view.controller.Text(control::kSlotNumber), c.number) << c.target;
    }
}

TEST_F(SlotOverviewTest, GoingToAnotherSlotShowsItAndDropsTheUndoCopy) {
    Retouch(20, 0, true);
    ASSERT_EQ(ws.undo.UndoAvailable, 1);
    const int redraws = view.redraws;
    ws.GoToSlot(1);
    EXPECT_TRUE(Same(ws.slotPicture.Slot, StoredSlot(1)));
    EXPECT_GT(view.redraws, redraws);
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    // The current slot again changes nothing, not even the undo copy.
    Retouch(20, 0, true);
    ws.GoToSlot(1);
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
}

}  // namespace
