/*
 * Holds the choices made in the controller window and carries values between them and its
 * controls. The window may be absent: state changes such as CheckAutoForward and Toggle still take
 * effect, and Attach sets the tick boxes from the stored values when a window arrives. The free
 * functions at the end work on the dialog they are given, so other dialogs with the same controls
 * can use them.
 */
#include "workspace/image_controller.h"

#include <cstdio>

#include "base/field_number.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "ports/messages.h"

namespace {
// Longest text in characters, without the terminating zero.
constexpr size_t kFieldCapacity = 15;
}  // namespace

// The pointer is kept but not owned, and it is used at once, so it must not be null and has to
// stay valid while attached.
void ImageController::Attach(DialogControls* window) {
    ControllerWindow = window;
    window->SetChecked(control::kAutoForward, AutoForward != 0);
    window->SetChecked(control::kFixRatio, FixRatio != 0);
    window->SetChecked(control::kKeepSize, SizeKept);
}

void ImageController::EnableCapture(bool enabled) {
    if (ControllerWindow != nullptr) ControllerWindow->Enable(control::kCapture, enabled);
}

// Setting the text can raise change notifications, so the workspace methods set ControlsUpdating
// before they call this.
void ImageController::ShowSize(int width, int height) {
    if (ControllerWindow == nullptr) return;
    ControllerWindow->SetText(control::kWidth, std::to_string(width));
    ControllerWindow->SetText(control::kHeight, std::to_string(height));
}

// Only the controls change here; UpdateController clears CaptureEnabled itself.
void ImageController::ShowNoPage(int defaultWidth, int defaultHeight) {
    if (ControllerWindow == nullptr) return;
    ShowSize(defaultWidth, defaultHeight);
    ControllerWindow->SetText(control::kSlotNumber, "");
    ControllerWindow->SetText(control::kSlotCount, "");
    ControllerWindow->SetText(control::kVariantCount, "");
    ControllerWindow->Enable(control::kPrevious, false);
    ControllerWindow->Enable(control::kNext, false);
    ControllerWindow->Enable(control::kSlotNumber, false);
    ControllerWindow->Enable(control::kCapture, false);
}

// `current` counts from 0 and the display from 1: current 2 of count 5 shows 3 and /5 with both
// arrows enabled, and current 4 disables the next one. The capture button is left alone, since it
// depends on the camera.
void ImageController::ShowSlot(int width, int height, int current, int count, size_t variants) {
    if (ControllerWindow == nullptr) return;
    ShowSize(width, height);
    // Without variants the text is emptied, which removes the count of the slot shown before.
    ControllerWindow->SetText(
        control::kVariantCount,
        variants == 0 ? std::string() : FormatMessage(210, {std::to_string(variants)}));
    ControllerWindow->SetText(control::kSlotNumber, std::to_string(current + 1));
    ControllerWindow->SetText(control::kSlotCount, "/" + std::to_string(count));
    ControllerWindow->Enable(control::kPrevious, current > 0);
    ControllerWindow->Enable(control::kNext, current < count - 1);
    ControllerWindow->Enable(control::kSlotNumber, true);
}

void ImageController::ShowRatio(int defaultWidth, int defaultHeight) {
    if (ControllerWindow != nullptr) ShowRatioText(*ControllerWindow, defaultWidth, defaultHeight);
}

void ImageController::ShowFixRatio() {
    if (ControllerWindow != nullptr)
        ControllerWindow->SetChecked(control::kFixRatio, FixRatio != 0);
}

void ImageController::CheckAutoForward() {
    AutoForward = 1;
    if (ControllerWindow != nullptr) ControllerWindow->SetChecked(control::kAutoForward, true);
}

// Without a window FixRatio keeps its value instead of falling back to 0.
void ImageController::TakeFixRatio() {
    if (ControllerWindow == nullptr) return;
    FixRatio = ControllerWindow->Checked(control::kFixRatio) ? 1 : 0;
}

void ImageController::TakeAutoForward() {
    if (ControllerWindow == nullptr) return;
    AutoForward = ControllerWindow->Checked(control::kAutoForward) ? 1 : 0;
}

void ImageController::Show() {
    ControllerVisible = true;
    if (ControllerWindow != nullptr) ControllerWindow->ShowWindow(true);
}

void ImageController::Toggle() {
    ControllerVisible = !ControllerVisible;
    if (ControllerWindow != nullptr) ControllerWindow->ShowWindow(ControllerVisible);
}

// ControllerVisible is left unchanged, so a controller the user has hidden stays hidden when
// `shown` is true.
void ImageController::ShowBesideEditing(bool shown) {
    if (ControllerVisible && ControllerWindow != nullptr) ControllerWindow->ShowWindow(shown);
}

std::string ImageController::SlotNumberText() const {
    if (ControllerWindow == nullptr) return {};
    return ControllerWindow->Text(control::kSlotNumber).substr(0, kFieldCapacity);
}

// Returns false without touching `width` and `height` when there is no window, so the caller's
// values survive.
bool ImageController::EnteredSize(int& width, int& height) const {
    if (ControllerWindow == nullptr) return false;
    width = SignedField(*ControllerWindow, control::kWidth);
    height = SignedField(*ControllerWindow, control::kHeight);
    return true;
}

void ShowRatioText(DialogControls& dialog, int defaultWidth, int defaultHeight) {
    char text[kFieldCapacity + 1];
    // The size passed includes the terminating zero, so a longer text is cut to 15 characters. A
    // default of 4000 by 3000 gives (4000:3000), which takes 11.
    std::snprintf(text, sizeof text, "(%d:%d)", defaultWidth, defaultHeight);
    dialog.SetText(control::kRatioText, text);
}

void StepSizeField(DialogControls& dialog, int editId, int step) {
    // Steps go in whole tens: 123 becomes 130 with step 1 and 110 with step -1, because the
    // division drops the last digit first. The result never goes below 10.
    long long tens = FieldNumber(dialog.Text(editId), false) / 10 + step;
    if (tens < 1) tens = 1;
    // The new text reaches SizeEdited through the edit's change notification.
    dialog.SetText(editId, std::to_string(tens * 10));
}
