/*
 * Runs the camera driver for the workspace: opens the one that CaptureType selects, passes shots
 * and timer ticks to it and shuts it down. The poll timer starts only after the driver has opened
 * and stops before it is closed.
 */
#include "camera/camera.h"
#include "camera/camera_types.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

namespace {

void EnableCaptureButton(Workspace& ws, bool enabled) {
    ws.controller.EnableCapture(enabled);
}

// Closes the driver and forgets it; a timer that polled it stops first.
void DropDriver(Workspace& ws) {
    if (ws.CameraDriver == nullptr) return;
    if (ws.CameraDriver->WantsPollTimer() && ws.View != nullptr) ws.View->StopPollTimer();
    ws.CameraDriver->Close();
    ws.CameraDriver.reset();
}

}  // namespace

bool Workspace::InitCamera() {
    DropDriver(*this);
    const CameraType* type = FindCameraType(CaptureType);
    if (type == nullptr) return false;
    CameraDriver = MakeCamera(*this, *type);
    if (CameraDriver == nullptr || !CameraDriver->Open()) {
        // No timer runs yet, so the driver can simply be dropped.
        CameraDriver.reset();
        return false;
    }
    if (CameraDriver->WantsPollTimer() && View != nullptr) {
        View->StartPollTimer(CameraDriver->PollPeriodMs());
    }
    CameraReady = true;
    return true;
}

void Workspace::CloseCamera() {
    DropDriver(*this);
    CameraReady = false;
}

bool Workspace::TakePhoto() {
    // Capture goes off before Shoot because a driver may finish the photograph within the call and
    // allow capture again; switching it off afterwards would undo that.
    CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    if (CameraDriver != nullptr && CameraDriver->Shoot()) return true;
    Tell(135);
    // A camera lost during the shot (or while its message was shown) stays off.
    if (CameraDriver != nullptr && !CameraReady) return false;
    CaptureEnabled = 1;
    EnableCaptureButton(*this, true);
    return false;
}

void Workspace::CameraLost() {
    CameraReady = false;
    if (CameraDriver != nullptr) {
        if (CameraDriver->WantsPollTimer() && View != nullptr) View->StopPollTimer();
        // The driver is told but not destroyed here: GphotoCamera reports the loss from inside its
        // own Poll, which still has to return.
        CameraDriver->Lost();
    }
    CaptureEnabled = 0;
    EnableCaptureButton(*this, false);
    Tell(172);
}

void Workspace::PollCamera() {
    if (CameraDriver != nullptr) CameraDriver->Poll();
}
