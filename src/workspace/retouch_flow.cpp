#include <memory>
#include <utility>

#include "edit/hsv_adjust.h"
#include "edit/retouch_session.h"
#include "ports/dialogs.h"
#include "workspace/workspace.h"

void Workspace::OpenRetouch() {
    if (ports.dialogs == nullptr || edits.Retouch != nullptr) return;
    ports.dialogs->RunRetouch(*this);
    // A dialog that never started or ended without OK or Cancel leaves no session behind.
    if (edits.Retouch != nullptr) CancelRetouch();
    ImportWaitingPhotos();
}

void Workspace::StartRetouch(RetouchWindow& dialog) {
    // The preview starts from the current slot's picture, not from a shot still in view.
    ShotShown();
    controller.ShowBesideEditing(false);
    edits.Retouch = std::make_unique<RetouchSession>(dialog, display.Display);
    // The sliders are set once the session is in place, so that their notifications find it.
    edits.Retouch->Reset();
}

void Workspace::RetouchScroll(int code, int sliderId, int position) {
    if (edits.Retouch == nullptr) return;
    edits.Retouch->Scroll(code, sliderId, position);
    PreviewRetouch();
}

void Workspace::ResetRetouch() {
    if (edits.Retouch == nullptr) return;
    edits.Retouch->Reset();
    PreviewRetouch();
}

void Workspace::PreviewRetouch() {
    if (edits.Retouch == nullptr || !edits.Retouch->saved.HoldsPicture()) return;
    edits.Retouch->PreviewInto(display.Display);
    DrawView();
}

void Workspace::FinishRetouch() {
    if (edits.Retouch == nullptr) return;
    const std::unique_ptr<RetouchSession> finished = std::move(edits.Retouch);
    display.Display = std::move(finished->saved);
    // An adjustment that was not stored leaves the view without its preview.
    if (!ApplyRetouch(finished->brightness, finished->contrast)) DrawView();
    controller.ShowBesideEditing(true);
}

bool Workspace::ApplyRetouch(int brightness, int contrast) {
    if (brightness == 0 && contrast == 0) return true;
    // The slot and its history change only once the adjusted picture is stored.
    PictureSurface adjusted = AdjustedSlotPicture(brightness, contrast);
    if (!StoreEditedSlotPicture(adjusted)) return false;
    edits.SlotEdits.Edited(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
    slotPicture.Slot = std::move(adjusted);
    FitSlotToDisplay();
    DrawView();
    return true;
}

void Workspace::CancelRetouch() {
    if (edits.Retouch == nullptr) return;
    display.Display = std::move(edits.Retouch->saved);
    edits.Retouch.reset();
    DrawView();
    controller.ShowBesideEditing(true);
}

// At the size of the picture held, whatever size the controller's fields ask for next.
PictureSurface Workspace::AdjustedSlotPicture(int brightness, int contrast) const {
    PictureSurface adjusted = slotPicture.Slot;
    if (adjusted.HoldsPicture()) {
        AdjustPixels(adjusted.height, brightness, contrast, adjusted.width, adjusted.pixels.data());
    }
    return adjusted;
}
