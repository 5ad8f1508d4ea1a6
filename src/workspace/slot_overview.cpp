/*
 * Changes the current slot and tells, for one slot, whether it has a capture file, is held on view
 * or was edited.
 */
#include "base/file_system.h"
#include "workspace/workspace.h"

void Workspace::GoToSlot(int slot) {
    // Choosing the current slot again reloads nothing.
    if (slot < 0 || slot >= openPage.SlotCount || slot == openPage.CurrentSlot) return;
    openPage.CurrentSlot = slot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

SlotMark Workspace::SlotMarkOf(int slot) const {
    if (slot < 0 || slot >= openPage.SlotCount) return {};
    return {IsRegularFile(CaptureFileNameFor(slot)), slot == display.HeldShotSlot,
            edits.SlotEdits.IsEdited(openPage.SlotPaths[static_cast<size_t>(slot)])};
}
