/*
 * Edits slot pictures through the fixture's workspace and checks that undo and redo bring back the
 * stored files byte for byte. A change to a slot stores a new picture and adds a step to the
 * history folder under the capture folder; undo and redo then move a position along these steps
 * and put the picture found there into the slot file. Steps are kept per slot and found again by
 * the session stamp, while the limits on steps and bytes are shared by the slots. Some tests spoil
 * or block the folder itself and look at what the history still offers.
 */
#include "edit/slot_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "edit/edit_fixture.h"

namespace {

namespace fs = std::filesystem;

class SlotHistoryTest : public EditFixture {
  protected:
    // Reads the file on disk, not the picture in memory, so a picture merely encoded again on undo
    // would show as a difference.
    std::string Bytes(int slot) const {
        return ReadAll(ws.openPage.SlotPaths[static_cast<size_t>(slot)]);
    }
    std::string HistoryFolder() const { return ws.capture.CaptureFolder + "/history"; }

    // How many times Undo goes back on the current slot before it finds nothing; the slot
    // is left at its oldest step.
    int UndoSteps() {
        int steps = 0;
        while (ws.UndoLastEdit()) ++steps;
        return steps;
    }

    // The folder need not exist before the first edit, and iterating over a missing one would
    // throw, hence the early zero. Position files ending in .step are counted along with the
    // pictures.
    int HistoryFileCount() const {
        if (!fs::is_directory(HistoryFolder())) return 0;
        return static_cast<int>(
            std::distance(fs::directory_iterator(HistoryFolder()), fs::directory_iterator()));
    }
};

TEST_F(SlotHistoryTest, EachSlotWalksItsOwnStepsAcrossSlotChanges) {
    const std::string original0 = Bytes(0);
    const std::string original1 = Bytes(1);
    Retouch(20, 0, true);
    const std::string brighter = Bytes(0);
    ws.RotateSlotPicture(QuarterTurn::kRight);
    const std::string turned = Bytes(0);
    ws.GoToSlot(1);
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    Retouch(-20, 0, true);
    ws.GoToSlot(0);
    // UndoAvailable is a flag, not a count: slot 0 has two steps behind it here and still shows 1.
    EXPECT_EQ(std::tie(ws.undo.UndoAvailable, ws.undo.RedoAvailable), std::make_tuple(1, 0));

    // Back through both edits of slot 1, the files byte for byte as they were.
    ASSERT_TRUE(ws.UndoLastEdit());
    EXPECT_TRUE(Bytes(0) == brighter);
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(48, 36));
    ASSERT_TRUE(ws.UndoLastEdit());
    EXPECT_TRUE(Bytes(0) == original0);
    EXPECT_EQ(std::tie(ws.undo.UndoAvailable, ws.undo.RedoAvailable), std::make_tuple(0, 1));
    EXPECT_TRUE(Same(ws.slotPicture.Slot, StoredSlot(0)));
    // Goes forward one step of two, so the rotation is still waiting to be redone when slot 0 is
    // visited again.
    ASSERT_TRUE(ws.RedoEdit());
    EXPECT_TRUE(Bytes(0) == brighter);

    // The other slot's history is untouched by all this, and the first slot's redo waits.
    ws.GoToSlot(1);
    ASSERT_TRUE(ws.UndoLastEdit());
    EXPECT_TRUE(Bytes(1) == original1);
    ws.GoToSlot(0);
    EXPECT_EQ(ws.undo.RedoAvailable, 1);
    ASSERT_TRUE(ws.RedoEdit());
    EXPECT_TRUE(Bytes(0) == turned);
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(36, 48));
    EXPECT_EQ(view.controller.Text(control::kWidth), "36");
    EXPECT_FALSE(ws.RedoEdit());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SlotHistoryTest, EveryStoreOfASlotPictureIsAStep) {
    const std::string photo = site.File("photo.jpg");
    ASSERT_TRUE(WritePictureFile(photo, Gradient(96, 72, 6), 90));
    const std::string opened = site.File("opened.jpg");
    ASSERT_TRUE(WritePictureFile(opened, Gradient(72, 96, 7), 90));
    // Every change lands in slot 1, which stays current.
    ws.controller.AutoForward = 0;
    struct Case {
        const char* change;
        std::function<void()> run;
    };
    // The cases build on one another: each ends with its change redone, so the next starts from
    // that picture.
    const Case cases[] = {
        {"photograph", [&] { ASSERT_TRUE(ws.ImportSlotPicture(photo, false)); }},
        {"opened picture", [&] { ASSERT_TRUE(ws.OpenPicture(opened)); }},
        {"rotation", [this] { ws.RotateSlotPicture(QuarterTurn::kHalf); }},
        {"brightness and contrast", [this] { Retouch(10, 10, true); }},
        {"trimming",
         [this] {
             WriteCapture(300, 200);
             Trim(true, [this] { trim.SetText(control::kWidth, "40"); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::string before = Bytes(0);
        c.run();
        const std::string after = Bytes(0);
        // A change that left the file alone would make the undo check below pass without testing
        // anything. This also stops a case whose lambda failed an assertion, which returns from
        // that lambda alone.
        ASSERT_TRUE(after != before);
        ASSERT_TRUE(ws.UndoLastEdit());
        EXPECT_TRUE(Bytes(0) == before);
        ASSERT_TRUE(ws.RedoEdit());
        EXPECT_TRUE(Bytes(0) == after);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SlotHistoryTest, AChangeAfterAnUndoDropsWhatCouldHaveBeenRedone) {
    Retouch(20, 0, true);
    Retouch(20, 0, true);
    ws.UndoLastEdit();
    // Counted while the undone second step is still on disk, so dropping it and writing the new
    // one must give the same number again.
    const int files = HistoryFileCount();
    Retouch(-30, 0, true);
    EXPECT_EQ(ws.undo.RedoAvailable, 0);
    // The dropped step's file went with it: one step in its place.
    EXPECT_EQ(HistoryFileCount(), files);
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(SlotHistoryTest, AFreshStartOfTheSamePageFindsItsHistoryAgain) {
    ASSERT_TRUE(WritePictureFile(site.File("a.jpg"), Gradient(64, 48, 1), 90));
    ASSERT_TRUE(WritePictureFile(site.File("b.jpg"), Gradient(64, 48, 2), 90));
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    WriteCapture(96, 72);
    const std::string original = Bytes(0);
    Retouch(20, 0, true);
    Retouch(20, 0, true);
    const std::string brightest = Bytes(0);
    // Leaves slot 0 in the middle of its history, one step to undo and one to redo, so that a lost
    // position would show after the restart.
    ws.UndoLastEdit();
    ws.GoToSlot(1);
    ws.RotateSlotPicture(QuarterTurn::kLeft);
    const SettingsFile settings = ws.Settings();
    settings.WriteText("CAPTURE", "CAPTURE_TYPE", "0");
    settings.WriteText("WEB", "UPDATE_BROWSER", "-1");

    clock.now += 3600;
    FakeView otherView;
    // The second workspace has its own view and state but shares the clock, which has moved on,
    // and the temp folder. It must take up the old session stamp, since the history files carry
    // that stamp in their names.
    Workspace again(Ports{.prompter = &prompter, .shell = &shell, .clock = &clock});
    again.folders.TempFolder = temp.Path();
    again.StartUp(&otherView);
    ASSERT_EQ(again.capture.SessionStamp, ws.capture.SessionStamp);
    ASSERT_EQ(again.openPage.CurrentSlot, 0);
    // The slot overview marks what the session's edits made.
    EXPECT_TRUE(again.SlotMarkOf(0).edited);
    EXPECT_TRUE(again.SlotMarkOf(1).edited);
    EXPECT_EQ(std::tie(again.undo.UndoAvailable, again.undo.RedoAvailable), std::make_tuple(1, 1));
    ASSERT_TRUE(again.RedoEdit());
    EXPECT_TRUE(Bytes(0) == brightest);
    ASSERT_TRUE(again.UndoLastEdit());
    ASSERT_TRUE(again.UndoLastEdit());
    EXPECT_TRUE(Bytes(0) == original);
    again.GoToSlot(1);
    EXPECT_EQ(std::tie(again.undo.UndoAvailable, again.undo.RedoAvailable), std::make_tuple(1, 0));
    EXPECT_TRUE(prompter.shown.empty());
    again.ShutDown();
}

TEST_F(SlotHistoryTest, LimitsDropTheOldestStepsFirst) {
    // A slot file of the fixture: a BMP of 48 x 36.
    const uintmax_t file = fs::file_size(ws.openPage.SlotPaths[0]);
    struct Case {
        const char* name;
        HistoryLimits limits;
        // Edits on slot 1, then on slot 2.
        int firstEdits;
        int secondEdits;
        // What Undo can still reach on each afterwards.
        int firstSteps;
        int secondSteps;
    };
    // Limits are steps, then bytes. With 3 steps for both slots, 2 and 2 edits make 4, so the
    // oldest, on slot 1, goes and leaves 1 and 2. Bytes also count the current picture: 5 edits
    // under a limit of 4 files keep 4 pictures, which is 3 steps back. With 5 files over two
    // slots, 2 pictures remain for slot 1 and 3 for slot 2, so 1 and 2 steps.
    const Case cases[] = {
        {"within both limits", {20, file * 100}, 3, 2, 3, 2},
        {"steps of one slot", {3, file * 100}, 5, 0, 3, 0},
        {"steps over two slots", {3, file * 100}, 2, 2, 1, 2},
        {"a slot left with its picture only", {2, file * 100}, 1, 2, 0, 2},
        {"bytes", {20, file * 4}, 5, 0, 3, 0},
        {"bytes over two slots", {20, file * 5}, 2, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a session of its own.
        clock.now += 60;
        ws.StartSession();
        ws.undo.Limits = c.limits;
        ws.GoToSlot(0);
        ws.UpdateController();
        for (int i = 0; i < c.firstEdits; ++i) Retouch(5, 0, true);
        ws.GoToSlot(1);
        for (int i = 0; i < c.secondEdits; ++i) Retouch(5, 0, true);
        ws.GoToSlot(0);
        EXPECT_EQ(UndoSteps(), c.firstSteps);
        ws.GoToSlot(1);
        EXPECT_EQ(UndoSteps(), c.secondSteps);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SlotHistoryTest, AHistoryThatCannotBeWrittenIsToldOnceAndThePictureIsStoredAnyway) {
    // A file where the history folder would go.
    ASSERT_TRUE(WritePictureFile(HistoryFolder(), Gradient(4, 4, 1), 90));
    const PictureSurface before = StoredSlot(0);
    Retouch(20, 0, true);
    EXPECT_FALSE(Same(StoredSlot(0), before));
    EXPECT_TRUE(Same(StoredSlot(0), ws.slotPicture.Slot));
    ws.RotateSlotPicture(QuarterTurn::kRight);
    EXPECT_EQ(ws.slotPicture.SlotWidth, 36);
    // Two changes failed to reach the history, yet the message came once.
    EXPECT_EQ(prompter.Ids(), std::vector<int>{250});
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    EXPECT_FALSE(ws.UndoLastEdit());

    // Once it can be written again, the next change starts the slot's history anew.
    fs::remove(HistoryFolder());
    // Neither earlier change was recorded, so this turned picture becomes the oldest one undo can
    // reach.
    const std::string turned = Bytes(0);
    Retouch(20, 0, true);
    ASSERT_TRUE(ws.UndoLastEdit());
    EXPECT_TRUE(Bytes(0) == turned);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{250});
}

TEST_F(SlotHistoryTest, AFolderLeftInAnyStateIsReadBackSafely) {
    Retouch(20, 0, true);
    Retouch(20, 0, true);
    ws.UndoLastEdit();
    // Slots are numbered from one with four digits in file names, so slot 0 owns _0001.
    const std::string position = HistoryFolder() + "/" + ws.capture.SessionStamp + "_0001.step";
    const std::string stored = ReadAll(position);
    struct Case {
        const char* name;
        std::function<void()> spoil;
        bool undo;
        bool redo;
    };
    // The folder is not reset between cases. Without a usable position the history counts as
    // standing at its newest step, so undo remains and redo is gone.
    const Case cases[] = {
        {"as written", [] {}, true, true},
        {"a damaged position", [&] { WriteFileAtomically(position, "x"); }, true, false},
        {"a position of no step", [&] { WriteFileAtomically(position, "99"); }, true, false},
        {"no position", [&] { fs::remove(position); }, true, false},
        {"a write that was cut short",
         [&] {
             WriteFileAtomically(position, stored);
             WriteFileAtomically(HistoryFolder() + "/" + ws.capture.SessionStamp +
                                     "_0001_000009.bmp.vextrona-Ab12Cd",
                                 "part");
         },
         true, true},
        {"names of another kind",
         [&] {
             // In turn: no step number, no extension, slot zero where numbering starts at one, and
             // neither step nor extension. The answers must stay as they were without these files.
             for (const char* name : {"_0001_x.bmp", "_0001_000010", "_0000_000011.bmp", "_0001"})
                 WriteFileAtomically(HistoryFolder() + "/" + ws.capture.SessionStamp + name,
                                     "junk");
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        SlotHistory history;
        history.Use(HistoryFolder(), ws.capture.SessionStamp);
        EXPECT_EQ(history.CanUndo(0), c.undo);
        EXPECT_EQ(history.CanRedo(0), c.redo);
        EXPECT_FALSE(history.CanUndo(1) || history.CanRedo(1));
    }
}

TEST_F(SlotHistoryTest, AStepRemovedBehindTheProgramsBackIsRefused) {
    Retouch(20, 0, true);
    const std::string brighter = Bytes(0);
    // Removes the stored pictures and keeps the position, so the history still promises a step
    // whose picture is gone.
    for (const auto& entry : fs::directory_iterator(HistoryFolder())) {
        if (entry.path().extension() != ".step") fs::remove(entry.path());
    }
    EXPECT_FALSE(ws.UndoLastEdit());
    EXPECT_EQ(prompter.Ids(), std::vector<int>{138});
    EXPECT_TRUE(Bytes(0) == brighter);
    // The refused undo does not move the position, so the step is still offered.
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
}

}  // namespace
