/*
 * Carries out the commands of the controller window and keeps its fields in step with the open
 * page. Each slot change loads the picture, then updates the controls, then draws the view.
 * ControlsUpdating is the shared guard: it is set while code writes to the fields, so that
 * SizeEdited and GoToEnteredSlot ignore the change notifications this causes. A size typed in the
 * controller is kept in TypedWidth and TypedHeight, and UpdateController applies it to each slot
 * shown.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "base/field_number.h"
#include "base/file_system.h"
#include "base/settings_file.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "workspace/workspace.h"

namespace {

// `a` * `b` / `c` without overflowing on the way, truncated towards zero.
int ScaledSize(int a, int b, int c) {
    // `c` must not be 0, which SizeEdited checks first. For example 640 * 100 / 480 gives 133.
    return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

}  // namespace

void Workspace::InitController(DialogControls* window) {
    controller.Attach(window);
}

// The leading :: selects the free function; without it the name would find this member, which
// takes only the dialog.
void Workspace::ShowRatioText(DialogControls& dialog) {
    ::ShowRatioText(dialog, pictureSettings.DefaultWidth, pictureSettings.DefaultHeight);
}

void Workspace::UpdateController() {
    controller.ControlsUpdating = true;
    if (openPage.SlotCount <= 0) {
        capture.CaptureEnabled = 0;
        controller.ShowNoPage(pictureSettings.DefaultWidth, pictureSettings.DefaultHeight);
    } else {
        // A typed output size holds for every slot, whatever size its picture has now.
        if (controller.TypedWidth > 0 && controller.TypedHeight > 0) {
            // Both numbers must be positive: a typed 800 by 0 leaves the slot's own size in place.
            slotPicture.SlotWidth = controller.TypedWidth;
            slotPicture.SlotHeight = controller.TypedHeight;
        }
        controller.ShowSlot(slotPicture.SlotWidth, slotPicture.SlotHeight, openPage.CurrentSlot,
                            openPage.SlotCount, openPage.VariantsOf(openPage.CurrentSlot).size());
        // Without a ready camera capture stays as it is: it is already off then.
        if (capture.CameraReady) {
            capture.CaptureEnabled = 1;
            controller.EnableCapture(true);
        }
        capture.ShotExists = TrimCaptureFor(openPage.CurrentSlot).empty() ? 0 : 1;
    }
    controller.ControlsUpdating = false;
    ShowHistoryState();
}

// Needs a slot before the current one, as the index is not checked here; ShowSlot disables the
// button on slot 0.
void Workspace::PreviousSlot() {
    --openPage.CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

// Needs a slot after the current one; ShowSlot disables the button on the last slot.
void Workspace::NextSlot() {
    ++openPage.CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

// The field counts from 1 and CurrentSlot from 0: with 12 slots, 12 selects index 11, while 0 or
// 13 brings the message and leaves the slot unchanged. An empty field is ignored, so it can be
// cleared before typing.
void Workspace::GoToEnteredSlot() {
    if (controller.ControlsUpdating || controller.ControllerWindow == nullptr) return;
    const std::string text = controller.SlotNumberText();
    if (text.empty()) return;
    const int number = LeadingNumber(text);
    if (number <= 0 || number > openPage.SlotCount) {
        Tell(131);
        return;
    }
    openPage.CurrentSlot = number - 1;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

void Workspace::SizeEdited(DialogControls& dialog, int editId) {
    if (controller.ControlsUpdating) return;
    slotPicture.SlotWidth = SignedField(dialog, control::kWidth);
    slotPicture.SlotHeight = SignedField(dialog, control::kHeight);
    // A default size of 0 gives no ratio to follow.
    if (controller.FixRatio != 0 && pictureSettings.DefaultWidth != 0 &&
        pictureSettings.DefaultHeight != 0) {
        // Without the guard, writing one field would recalculate the other. With a default of 400
        // by 300, a typed width of 201 gives height 150, and that height would turn the width back
        // into 200.
        controller.ControlsUpdating = true;
        if (editId == control::kHeight) {
            slotPicture.SlotWidth = ScaledSize(pictureSettings.DefaultWidth, slotPicture.SlotHeight,
                                               pictureSettings.DefaultHeight);
            dialog.SetText(control::kWidth, std::to_string(slotPicture.SlotWidth));
        } else {
            slotPicture.SlotHeight = ScaledSize(
                pictureSettings.DefaultHeight, slotPicture.SlotWidth, pictureSettings.DefaultWidth);
            dialog.SetText(control::kHeight, std::to_string(slotPicture.SlotHeight));
        }
    }
    // The guard was false on entry, so clearing it here restores it whether or not a ratio was
    // followed.
    controller.ControlsUpdating = false;
    // Only a size from the controller's own window is remembered for other slots; another dialog
    // changes just slotPicture.
    if (&dialog == controller.ControllerWindow)
        TypedSize(slotPicture.SlotWidth, slotPicture.SlotHeight);
}

void Workspace::TypedSize(int width, int height) {
    controller.TypedWidth = width;
    controller.TypedHeight = height;
    if (controller.SizeKept) StoreKeptSize();
}

// Writes 0 by 0 when the size is not kept, so a size stored earlier does not remain in the
// settings.
void Workspace::StoreKeptSize() const {
    const int width = controller.SizeKept ? controller.TypedWidth : 0;
    const int height = controller.SizeKept ? controller.TypedHeight : 0;
    Settings().WriteTexts("PICTURE", {{"KEPT_WIDTH", std::to_string(width)},
                                      {"KEPT_HEIGHT", std::to_string(height)}});
}

// A size typed earlier takes precedence over the one shown. Clearing the box zeroes the stored
// size, but the typed one stays in force for the slots.
void Workspace::KeepSizeClicked() {
    if (controller.ControllerWindow == nullptr) return;
    controller.SizeKept = controller.ControllerWindow->Checked(control::kKeepSize);
    // Keeping starts from the size shown now.
    if (controller.SizeKept && (controller.TypedWidth <= 0 || controller.TypedHeight <= 0)) {
        controller.TypedWidth = slotPicture.SlotWidth;
        controller.TypedHeight = slotPicture.SlotHeight;
    }
    StoreKeptSize();
}

void Workspace::StepSize(int editId, int step) {
    if (controller.ControllerWindow != nullptr)
        StepSizeField(*controller.ControllerWindow, editId, step);
}

void Workspace::StepSize(DialogControls& dialog, int editId, int step) {
    StepSizeField(dialog, editId, step);
}

void Workspace::FixRatioClicked() {
    if (controller.ControllerWindow != nullptr) FixRatioClicked(*controller.ControllerWindow);
}

// Switching the ratio on treats the width as just edited, so the height is recalculated from it.
// Switching it off leaves both fields alone.
void Workspace::FixRatioClicked(DialogControls& dialog) {
    controller.FixRatio = dialog.Checked(control::kFixRatio) ? 1 : 0;
    if (controller.FixRatio != 0) SizeEdited(dialog, control::kWidth);
}

void Workspace::AutoForwardClicked() {
    controller.TakeAutoForward();
}

void Workspace::ToggleController() {
    controller.Toggle();
}
