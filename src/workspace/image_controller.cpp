#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/field_number.h"
#include "base/file_system.h"
#include "base/settings_file.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "workspace/workspace.h"

namespace {

constexpr size_t kFieldCapacity = 15;

// `a` * `b` / `c` without overflowing on the way, truncated towards zero.
int ScaledSize(int a, int b, int c) {
    return static_cast<int>(static_cast<int64_t>(a) * b / c);
}

}  // namespace

void Workspace::InitController(DialogControls* controller) {
    ControllerWindow = controller;
    controller->SetChecked(control::kAutoForward, AutoForward != 0);
    controller->SetChecked(control::kFixRatio, FixRatio != 0);
}

void Workspace::ShowRatioText(DialogControls& dialog) {
    char text[kFieldCapacity + 1];
    std::snprintf(text, sizeof text, "(%d:%d)", DefaultWidth, DefaultHeight);
    dialog.SetText(control::kRatioText, text);
}

void Workspace::UpdateController() {
    ControlsUpdating = true;
    DialogControls* controls = ControllerWindow;
    if (SlotCount <= 0) {
        CaptureEnabled = 0;
        if (controls != nullptr) {
            controls->SetText(control::kWidth, std::to_string(DefaultWidth));
            controls->SetText(control::kHeight, std::to_string(DefaultHeight));
            controls->SetText(control::kSlotNumber, "");
            controls->SetText(control::kSlotCount, "");
            controls->Enable(control::kPrevious, false);
            controls->Enable(control::kNext, false);
            controls->Enable(control::kSlotNumber, false);
            controls->Enable(control::kCapture, false);
        }
    } else {
        if (controls != nullptr) {
            controls->SetText(control::kWidth, std::to_string(SlotWidth));
            controls->SetText(control::kHeight, std::to_string(SlotHeight));
            controls->SetText(control::kSlotNumber, std::to_string(CurrentSlot + 1));
            controls->SetText(control::kSlotCount, "/" + std::to_string(SlotCount));
            controls->Enable(control::kPrevious, CurrentSlot > 0);
            controls->Enable(control::kNext, CurrentSlot < SlotCount - 1);
            controls->Enable(control::kSlotNumber, true);
        }
        // Without a ready camera capture stays as it is: it is already off then.
        if (CameraReady) {
            CaptureEnabled = 1;
            if (controls != nullptr) controls->Enable(control::kCapture, true);
        }
        ShotExists = IsRegularFile(CaptureFileName()) ? 1 : 0;
    }
    ControlsUpdating = false;
    UndoAvailable = 0;
}

void Workspace::PreviousSlot() {
    --CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

void Workspace::NextSlot() {
    ++CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

void Workspace::GoToEnteredSlot() {
    if (ControlsUpdating || ControllerWindow == nullptr) return;
    const std::string text = ControllerWindow->Text(control::kSlotNumber).substr(0, kFieldCapacity);
    if (text.empty()) return;
    const int number = LeadingNumber(text);
    if (number <= 0 || number > SlotCount) {
        Tell(131);
        return;
    }
    CurrentSlot = number - 1;
    LoadSlotPicture();
    UpdateController();
    DrawView();
}

void Workspace::SizeEdited(DialogControls& dialog, int editId) {
    if (ControlsUpdating) return;
    SlotWidth = SignedField(dialog, control::kWidth);
    SlotHeight = SignedField(dialog, control::kHeight);
    // A default size of 0 gives no ratio to follow.
    if (FixRatio != 0 && DefaultWidth != 0 && DefaultHeight != 0) {
        ControlsUpdating = true;
        if (editId == control::kHeight) {
            SlotWidth = ScaledSize(DefaultWidth, SlotHeight, DefaultHeight);
            dialog.SetText(control::kWidth, std::to_string(SlotWidth));
        } else {
            SlotHeight = ScaledSize(DefaultHeight, SlotWidth, DefaultWidth);
            dialog.SetText(control::kHeight, std::to_string(SlotHeight));
        }
    }
    ControlsUpdating = false;
}

void Workspace::StepSize(int editId, int step) {
    if (ControllerWindow != nullptr) StepSize(*ControllerWindow, editId, step);
}

void Workspace::StepSize(DialogControls& dialog, int editId, int step) {
    long long tens = FieldNumber(dialog.Text(editId), false) / 10 + step;
    if (tens < 1) tens = 1;
    // The new text reaches SizeEdited through the edit's change notification.
    dialog.SetText(editId, std::to_string(tens * 10));
}

void Workspace::FixRatioClicked() {
    if (ControllerWindow != nullptr) FixRatioClicked(*ControllerWindow);
}

void Workspace::FixRatioClicked(DialogControls& dialog) {
    FixRatio = dialog.Checked(control::kFixRatio) ? 1 : 0;
    if (FixRatio != 0) SizeEdited(dialog, control::kWidth);
}

void Workspace::AutoForwardClicked() {
    if (ControllerWindow == nullptr) return;
    AutoForward = ControllerWindow->Checked(control::kAutoForward) ? 1 : 0;
}

void Workspace::ToggleController() {
    ControllerVisible = !ControllerVisible;
    if (ControllerWindow != nullptr) ControllerWindow->ShowWindow(ControllerVisible);
}
