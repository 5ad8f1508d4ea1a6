#include "camera/camera.h"
#include "camera/camera_types.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

namespace {

void EnableCaptureButton(Workspace& ws, bool enabled) {
    ws.controller.EnableCapture(enabled);
}

// Closes the driver and forgets it; a timer that polled it stops first.
void DropDriver(Workspace& ws) {
    if (ws.capture.CameraDriver == nullptr) return;
    if (ws.capture.CameraDriver->WantsPollTimer() && ws.View != nullptr) ws.View->StopPollTimer();
    ws.capture.CameraDriver->Close();
    ws.capture.CameraDriver.reset();
}

}  // namespace

bool Workspace::InitCamera() {
    // The camera that was ready is gone, whether the new one starts or not.
    DropDriver(*this);
    capture.CameraReady = false;
    const CameraType* type = FindCameraType(capture.CaptureType);
    if (type == nullptr) return false;
    capture.CameraDriver =
        MakeCamera(*this, {folders.ExeFolder, ports.prompter, ports.sleeper}, *type);
    if (capture.CameraDriver == nullptr || !capture.CameraDriver->Open()) {
        capture.CameraDriver.reset();
        return false;
    }
    if (capture.CameraDriver->WantsPollTimer() && View != nullptr) {
        View->StartPollTimer(capture.CameraDriver->PollPeriodMs());
    }
    capture.CameraReady = true;
    return true;
}

void Workspace::CloseCamera() {
    DropDriver(*this);
    capture.CameraReady = false;
}

bool Workspace::TakePhoto() {
    capture.CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    if (capture.CameraDriver != nullptr && capture.CameraDriver->Shoot()) return true;
    Tell(135);
    // A camera lost during the shot (or while its message was shown) stays off.
    if (capture.CameraDriver != nullptr && !capture.CameraReady) return false;
    capture.CaptureEnabled = 1;
    EnableCaptureButton(*this, true);
    return false;
}

void Workspace::CameraLost() {
    capture.CameraReady = false;
    if (capture.CameraDriver != nullptr) {
        if (capture.CameraDriver->WantsPollTimer() && View != nullptr) View->StopPollTimer();
        capture.CameraDriver->Lost();
    }
    capture.CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    Tell(172);
}

void Workspace::PollCamera() {
    if (capture.CameraDriver != nullptr) capture.CameraDriver->Poll();
}

void Workspace::ShowStatus(int messageId, const std::string& argument) {
    if (View != nullptr) View->ShowStatusMessage(messageId, {argument});
}

CameraTarget Workspace::CurrentTarget() const {
    const int slot = openPage.CurrentSlot;
    const bool hasFile = slot >= 0 && slot < static_cast<int>(openPage.SlotPaths.size());
    return {slot, openPage.SlotCount,
            hasFile ? openPage.SlotPaths[static_cast<size_t>(slot)] : std::string(),
            controller.AutoForward != 0};
}

int Workspace::CaptureNameSlot() const {
    const int slot = NextPhotoSlot();
    if (slot >= 0) return slot;
    return edits.Waiting.empty() ? openPage.CurrentSlot : edits.Waiting.back().slot;
}

void Workspace::AllowCapture(bool allowed) {
    if (!allowed) {
        capture.CaptureEnabled = 0;
        controller.EnableCapture(false);
        return;
    }
    if (!capture.CameraReady || openPage.SlotCount == 0) return;
    capture.CaptureEnabled = 1;
    controller.EnableCapture(true);
}
