/*
 * Runs the camera side of a workspace: opening and closing the driver, taking photographs, live
 * view and the state of the capture button. Requests go down to capture.CameraDriver, while
 * ShotRefused, CameraLost, CameraBack, CameraSettingsRead and LiveFrame take in what comes of
 * them. A driver can still exist after its camera is lost, so CameraReady and the driver pointer
 * are separate conditions. InitCamera has to succeed before settings or live view can be used.
 */
#include "base/file_system.h"
#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/live_view.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

namespace {

void EnableCaptureButton(Workspace& ws, bool enabled) {
    ws.controller.EnableCapture(enabled);
}

// Closes the driver and forgets it; a timer that polled it stops first.
void DropDriver(Workspace& ws) {
    // With no driver there is nothing to undo, so InitCamera and CloseCamera can call this at any
    // time.
    if (ws.capture.CameraDriver == nullptr) return;
    ws.capture.Live.Running = false;
    // The list is emptied before the view is told, so a view that reads it in answer finds no
    // settings of the closed camera.
    if (!ws.capture.CameraSettings.empty()) {
        ws.capture.CameraSettings.clear();
        if (ws.View != nullptr) ws.View->CameraSettingsChanged();
    }
    // The driver itself knows whether it wanted the timer, so this is asked before the reset
    // destroys it.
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
    // The log is made once and kept for later drivers; the setting is read only while there is no
    // log and CameraLogWanted is not set.
    if (capture.CameraLog == nullptr &&
        (capture.CameraLogWanted || Settings().ReadInt("CAPTURE", "CAMERA_LOG", 0) != 0)) {
        capture.CameraLog = std::make_unique<RotatingLog>(
            JoinPath(folders.ExeFolder, kCameraLogName), kCameraLogBytes);
    }
    // The driver gets a plain pointer to the log, null when none is wanted, so the log has to
    // outlive the driver.
    capture.CameraDriver = MakeCamera(*this,
                                      {folders.ExeFolder, ports.prompter, ports.sleeper,
                                       ports.windowQueue, capture.CameraLog.get()},
                                      *type);
    // A driver that does not open is discarded at once. The timer has not been started yet, so
    // there is nothing else to take back.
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

// Capture goes off before the shot, so the button cannot start a second one meanwhile. It stays
// off when true is returned; UpdateController or AllowCapture turns it on again.
bool Workspace::TakePhoto() {
    capture.CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    if (capture.CameraDriver != nullptr && capture.CameraDriver->Shoot()) return true;
    ShotRefused();
    return false;
}

void Workspace::ShotRefused() {
    // The message comes before the check because the camera can be lost while it is shown.
    Tell(135);
    // A camera lost during the shot (or while its message was shown) stays off.
    if (capture.CameraDriver != nullptr && !capture.CameraReady) return;
    capture.CaptureEnabled = 1;
    EnableCaptureButton(*this, true);
}

// The driver object is kept, as it may find its camera again; only its state and the controls
// change here.
void Workspace::CameraLost() {
    capture.CameraReady = false;
    // Asked before Lost is called and kept, because the same answer decides both the timer and the
    // message.
    const bool reconnects = capture.CameraDriver != nullptr && capture.CameraDriver->Reconnects();
    if (capture.CameraDriver != nullptr) {
        // A driver that looks for its camera again does so on the timer's ticks.
        if (capture.CameraDriver->WantsPollTimer() && View != nullptr && !reconnects) {
            View->StopPollTimer();
        }
        capture.CameraDriver->Lost();
    }
    capture.Live.Running = false;
    capture.CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    // Told last, so that flags and button already show the loss while the message is open.
    Tell(reconnects ? 240 : 172);
}

// CameraReady must be set before AllowCapture, which otherwise returns without enabling anything.
// With no slots on the page capture stays off.
void Workspace::CameraBack(const std::string& model) {
    capture.CameraReady = true;
    AllowCapture(true);
    ShowStatus(241, model);
}

void Workspace::ReadCameraSettings() {
    if (capture.CameraReady && capture.CameraDriver != nullptr)
        capture.CameraDriver->ReadSettings();
}

void Workspace::ChangeCameraSetting(const std::string& name, const std::string& value) {
    if (capture.CameraReady && capture.CameraDriver != nullptr) {
        capture.CameraDriver->ChangeSetting(name, value);
    }
}

void Workspace::CameraSettingsRead(std::vector<CameraSetting> settings) {
    capture.CameraSettings = std::move(settings);
    if (View != nullptr) View->CameraSettingsChanged();
}

bool Workspace::StartLiveView() {
    if (!capture.CameraReady || capture.CameraDriver == nullptr ||
        !capture.CameraDriver->OffersLiveView()) {
        return false;
    }
    // A new LiveView drops the frame and count of an earlier run. Running is set before the driver
    // starts, since LiveFrame discards frames that arrive while it is false.
    capture.Live = LiveView();
    capture.Live.Running = true;
    capture.CameraDriver->StartLiveView();
    return true;
}

void Workspace::StopLiveView() {
    if (capture.CameraDriver != nullptr) capture.CameraDriver->StopLiveView();
    capture.Live.Running = false;
}

// Late frames are turned away before the cost of decoding, and one that does not decode is neither
// counted nor shown.
void Workspace::LiveFrame(std::string_view jpeg) {
    if (!capture.Live.Running ||
        !DecodeLiveFrame(jpeg, kLiveViewWidth, kLiveViewHeight, capture.Live.Frame)) {
        return;
    }
    ++capture.Live.Frames;
    if (View != nullptr) View->LiveFrameShown();
}

void Workspace::PollCamera() {
    if (capture.CameraDriver != nullptr) capture.CameraDriver->Poll();
}

void Workspace::ShowStatus(int messageId, const std::string& argument) {
    if (View != nullptr) View->ShowStatusMessage(messageId, {argument});
}

// The path is empty when the current slot lies outside SlotPaths; the slot number is passed on as
// it is.
CameraTarget Workspace::CurrentTarget() const {
    const int slot = openPage.CurrentSlot;
    const bool hasFile = slot >= 0 && slot < static_cast<int>(openPage.SlotPaths.size());
    return {slot, openPage.SlotCount,
            hasFile ? openPage.SlotPaths[static_cast<size_t>(slot)] : std::string(),
            controller.AutoForward != 0};
}

// When NextPhotoSlot gives a negative number, the name follows the photograph that was queued
// last, or the current slot if none is waiting.
int Workspace::CaptureNameSlot() const {
    const int slot = NextPhotoSlot();
    if (slot >= 0) return slot;
    return edits.Waiting.empty() ? openPage.CurrentSlot : edits.Waiting.back().slot;
}

// Switching off works in every state. Switching on needs a ready camera and a page with slots, and
// otherwise leaves the present state alone.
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
