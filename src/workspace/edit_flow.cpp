#include <string>

#include "edit/rotate.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

// The copy is of the picture held, at its own size: the controller's fields may already
// hold the size typed for the next picture.
void Workspace::TakeBackup() {
    undo.Backup = slotPicture.Slot;
    undo.BackupWidth = slotPicture.Slot.width;
    undo.BackupHeight = slotPicture.Slot.height;
    undo.UndoAvailable = 1;
    if (CurrentSlotHasFile())
        edits.SlotEdits.BackedUp(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
}

bool Workspace::StoreEditedSlotPicture(const PictureSurface& edited) {
    if (!CurrentSlotHasFile() ||
        !WritePictureFile(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)], edited,
                          JpegQuality())) {
        Tell(138);
        return false;
    }
    if (browser.UpdateBrowser == 1) ShowPageInBrowser();
    return true;
}

void Workspace::UndoLastEdit() {
    if (undo.UndoAvailable == 0 || !undo.Backup.HoldsPicture()) return;
    // Unstored, the copy stays, so that the undo can be tried again.
    if (!StoreEditedSlotPicture(undo.Backup)) return;
    slotPicture.Slot = undo.Backup;
    slotPicture.SlotWidth = undo.BackupWidth;
    slotPicture.SlotHeight = undo.BackupHeight;
    edits.SlotEdits.Undone(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
    // The controller shows the size the slot has again.
    controller.ControlsUpdating = true;
    controller.ShowSize(slotPicture.SlotWidth, slotPicture.SlotHeight);
    controller.ControlsUpdating = false;
    FitSlotToDisplay();
    DrawView();
    undo.UndoAvailable = 0;
}

bool Workspace::RotateSlotPicture() {
    if (!CurrentSlotHasFile()) return false;
    PictureSurface turned = slotPicture.Slot;
    RotateSurface90(turned);
    if (!StoreEditedSlotPicture(turned)) return false;
    edits.SlotEdits.Edited(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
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
    edits.Trimming->dialog->Enable(control::kAngle, false);
    edits.Trimming->dialog->FocusWindow();
}

void Workspace::TurnTrimSource() {
    if (edits.Trimming == nullptr || !edits.Trimming->source.HoldsPicture()) return;
    edits.Trimming->Straighten();
}
