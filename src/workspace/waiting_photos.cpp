#include "workspace/workspace.h"

int Workspace::NextPhotoSlot() const {
    if (edits.Waiting.empty()) return openPage.CurrentSlot;
    // Each waiting photograph has a slot of its own; with continuous shooting off, or past
    // the last slot, a further one would only go over it.
    const int next = edits.Waiting.back().slot + 1;
    return controller.AutoForward != 0 && next < openPage.SlotCount ? next : -1;
}

bool Workspace::ImportDeliveredPhoto(const std::string& captureFile, int slot) {
    if (slot < 0 || slot >= openPage.SlotCount) return false;
    if (EditDialogOpen()) {
        edits.Waiting.push_back({captureFile, slot, true});
        return false;
    }
    if (slot != openPage.CurrentSlot) {
        openPage.CurrentSlot = slot;
        LoadSlotPicture();
    }
    return ImportSlotPicture(captureFile, true);
}

void Workspace::ImportWaitingPhotos() {
    std::vector<EditSessions::WaitingPhoto> waiting;
    waiting.swap(edits.Waiting);
    for (const EditSessions::WaitingPhoto& photo : waiting) {
        // A photograph whose slot is gone with its page stays a capture file only.
        if (photo.slot >= openPage.SlotCount) continue;
        if (photo.slot != openPage.CurrentSlot) {
            openPage.CurrentSlot = photo.slot;
            LoadSlotPicture();
        }
        ImportSlotPicture(photo.path, photo.advance);
    }
}
