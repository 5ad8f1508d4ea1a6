#include "base/file_system.h"
#include "workspace/workspace.h"

void Workspace::GoToSlot(int slot) {
    if (slot < 0 || slot >= SlotCount || slot == CurrentSlot) return;
    CurrentSlot = slot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

SlotMark Workspace::SlotMarkOf(int slot) const {
    if (slot < 0 || slot >= SlotCount) return {};
    return {IsRegularFile(CaptureFileNameFor(slot)),
            SlotEdits.IsEdited(SlotPaths[static_cast<size_t>(slot)])};
}
