/*
 * Changes the current slot's picture file by rotation, undo and redo, and straightens the source
 * of an open trim dialog. New pictures pass through StoreEditedSlotFile, where StoreSlotFile
 * writes them and records a history step; undo and redo move along those steps with
 * StepSlotHistory.
 */
#include <string>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "edit/rotate.h"
#include "picture/jpeg_turn.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

// Takes the writing as a function, so a caller can supply finished bytes or have pixels encoded. A
// failure is told here, so callers simply return.
bool Workspace::StoreEditedSlotFile(const PictureSurface& picture, const SlotFileWriter& write) {
    if (!StoreSlotFile(picture, write, true)) {
        Tell(138);
        return false;
    }
    if (browser.UpdateBrowser == 1) ShowPageInBrowser();
    return true;
}

bool Workspace::StoreEditedSlotPicture(const PictureSurface& edited) {
    return StoreEditedSlotFile(edited, [&edited, this](const std::string& path) {
        return WritePictureFile(path, edited, JpegQuality(), pictureSettings.SlotCoding());
    });
}

bool Workspace::UndoLastEdit() {
    return StepSlotHistory(-1);
}

bool Workspace::RedoEdit() {
    return StepSlotHistory(1);
}

bool Workspace::RotateSlotPicture(QuarterTurn turn) {
    if (!CurrentSlotHasFile()) return false;
    const std::string& path = openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)];
    std::string turnedJpeg;
    FileHandle file = IsJpegName(path) ? OpenFile(path, "rb") : FileHandle();
    FileBytes bytes;
    // The lossless way needs a JPEG name, a file that can be read whole within kMaxPictureBytes
    // and a successful turn. If one of these fails, the turned pixels are encoded instead.
    const bool lossless = file && ReadWholeFile(file.get(), kMaxPictureBytes, bytes) &&
                          TurnJpegLosslessly(bytes.View(), turn, turnedJpeg);
    // Closed before the same path is written, because an open handle can keep Windows from
    // replacing the file.
    file.reset();
    // The turned pixels also give the page's other sizes of the picture.
    PictureSurface turned = slotPicture.Slot;
    TurnSurface(turned, turn);
    const SlotFileWriter write = [&](const std::string& target) {
        return lossless
                   ? WriteFileAtomically(target, turnedJpeg)
                   : WritePictureFile(target, turned, JpegQuality(), pictureSettings.SlotCoding());
    };
    if (!StoreEditedSlotFile(turned, write)) return false;
    // Marked only after the store succeeded, so a failed rotation does not count as an edit.
    edits.SlotEdits.Edited(path);
    // Keeps the new numbers from ShowSize from being taken for a size the user typed.
    controller.ControlsUpdating = true;
    // The file, not the turned copy in memory, is what the slot holds from now on.
    LoadSlotPicture();
    controller.ShowSize(slotPicture.SlotWidth, slotPicture.SlotHeight);
    DrawView();
    controller.ControlsUpdating = false;
    return true;
}

void Workspace::StraightenTrimSource() {
    if (edits.Trimming == nullptr || !edits.Trimming->source.HoldsPicture()) return;
    TurnTrimSource();
    PaintTrimView();
    // The angle field is disabled after the turn, so focus moves to the window instead of staying
    // on a control that takes no input.
    edits.Trimming->dialog->Enable(control::kAngle, false);
    edits.Trimming->dialog->FocusWindow();
}

void Workspace::TurnTrimSource() {
    if (edits.Trimming == nullptr || !edits.Trimming->source.HoldsPicture()) return;
    edits.Trimming->Straighten();
}
