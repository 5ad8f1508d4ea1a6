#include <algorithm>
#include <memory>
#include <utility>

#include "edit/hsv_adjust.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/dialogs.h"
#include "ports/retouch_window.h"
#include "workspace/workspace.h"

namespace {

constexpr int kSliderMinimum = -50;
constexpr int kSliderMaximum = 50;

}  // namespace

void Workspace::OpenRetouch() {
    if (ports.dialogs == nullptr || Retouch != nullptr) return;
    ports.dialogs->RunRetouch(*this);
    // A dialog that never started or ended without OK or Cancel leaves no session behind.
    if (Retouch != nullptr) CancelRetouch();
    ImportWaitingPhotos();
}

void Workspace::StartRetouch(RetouchWindow& dialog) {
    controller.ShowBesideEditing(false);
    Retouch = std::make_unique<RetouchSession>();
    Retouch->dialog = &dialog;
    Retouch->saved = display.Display;
    dialog.SetSlider(control::kBrightnessSlider, kSliderMinimum, kSliderMaximum, 0);
    dialog.SetSlider(control::kContrastSlider, kSliderMinimum, kSliderMaximum, 0);
}

void Workspace::RetouchScroll(int code, int sliderId, int position) {
    if (Retouch == nullptr) return;
    const bool contrast = sliderId == control::kContrastSlider;
    int& field = contrast ? Retouch->contrast : Retouch->brightness;
    int value = 0;
    switch (code) {
        case scroll_code::kThumbPosition:
        case scroll_code::kThumbTrack:
            value = position;
            break;
        case scroll_code::kPageLeft:
            value = (field / 10 - 1) * 10;
            break;
        case scroll_code::kPageRight:
            value = (field / 10 + 1) * 10;
            break;
        default:
            value = Retouch->dialog->SliderPosition(contrast ? control::kContrastSlider
                                                             : control::kBrightnessSlider);
            break;
    }
    field = std::clamp(value, kSliderMinimum, kSliderMaximum);
    PreviewRetouch();
}

void Workspace::ResetRetouch() {
    if (Retouch == nullptr) return;
    Retouch->brightness = 0;
    Retouch->dialog->SetSlider(control::kBrightnessSlider, kSliderMinimum, kSliderMaximum, 0);
    Retouch->contrast = 0;
    Retouch->dialog->SetSlider(control::kContrastSlider, kSliderMinimum, kSliderMaximum, 0);
    PreviewRetouch();
}

void Workspace::PreviewRetouch() {
    if (Retouch == nullptr || !Retouch->saved.HoldsPicture()) return;
    // Always from the saved buffer, so that rounding never adds up.
    display.Display = Retouch->saved;
    AdjustPixels(display.Display.height, Retouch->brightness, Retouch->contrast,
                 display.Display.width, display.Display.pixels.data());
    DrawView();
}

void Workspace::FinishRetouch() {
    if (Retouch == nullptr) return;
    const std::unique_ptr<RetouchSession> session = std::move(Retouch);
    display.Display = std::move(session->saved);
    // An adjustment that was not stored leaves the view without its preview.
    if (!ApplyRetouch(session->brightness, session->contrast)) DrawView();
    controller.ShowBesideEditing(true);
}

bool Workspace::ApplyRetouch(int brightness, int contrast) {
    if (brightness == 0 && contrast == 0) return true;
    // The slot and its undo copy change only once the adjusted picture is stored.
    PictureSurface adjusted = AdjustedSlotPicture(brightness, contrast);
    if (!StoreEditedSlotPicture(adjusted)) return false;
    TakeBackup();
    SlotEdits.Edited(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
    slotPicture.Slot = std::move(adjusted);
    FitSlotToDisplay();
    DrawView();
    return true;
}

void Workspace::CancelRetouch() {
    if (Retouch == nullptr) return;
    display.Display = std::move(Retouch->saved);
    Retouch.reset();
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
