#include <string>

#include "edit/rotate.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "workspace/workspace.h"

namespace {

bool HasSlotFile(const Workspace& ws) {
    return ws.CurrentSlot >= 0 && ws.CurrentSlot < ws.SlotCount &&
           ws.CurrentSlot < static_cast<int>(ws.SlotPaths.size());
}

}  // namespace

// The copy is of the picture held, at its own size: the controller's fields may already
// hold the size typed for the next picture.
void Workspace::TakeBackup() {
    Backup = Slot;
    BackupWidth = Slot.width;
    BackupHeight = Slot.height;
    UndoAvailable = 1;
}

void Workspace::UndoLastEdit() {
    if (UndoAvailable == 0 || !Backup.HoldsPicture()) return;
    Slot = Backup;
    SlotWidth = BackupWidth;
    SlotHeight = BackupHeight;
    if (HasSlotFile(*this)) {
        WritePictureFile(SlotPaths[static_cast<size_t>(CurrentSlot)], Slot, JpegQuality());
    }
    if (UpdateBrowser == 1) ShowPageInBrowser();
    // The controller shows the size the slot has again.
    if (ControllerWindow != nullptr) {
        ControlsUpdating = true;
        ControllerWindow->SetText(control::kWidth, std::to_string(SlotWidth));
        ControllerWindow->SetText(control::kHeight, std::to_string(SlotHeight));
        ControlsUpdating = false;
    }
    FitSlotToDisplay();
    DrawView();
    UndoAvailable = 0;
}

void Workspace::RotateSlotPicture() {
    if (!HasSlotFile(*this)) return;
    RotateSurface90(Slot);
    WritePictureFile(SlotPaths[static_cast<size_t>(CurrentSlot)], Slot, JpegQuality());
    ControlsUpdating = true;
    if (UpdateBrowser == 1) ShowPageInBrowser();
    // The file, not the turned copy in memory, is what the slot holds from now on.
    LoadSlotPicture();
    if (ControllerWindow != nullptr) {
        ControllerWindow->SetText(control::kWidth, std::to_string(SlotWidth));
        ControllerWindow->SetText(control::kHeight, std::to_string(SlotHeight));
    }
    DrawView();
    ControlsUpdating = false;
}
