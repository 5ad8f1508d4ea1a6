#pragma once

#include <string>

#include "ports/view_host.h"

// One tethered camera behind the capture flow. A driver shows its own messages on failure
// and ends every photograph in the capture file of the current slot and ImportSlotPicture.
class Camera {
  public:
    virtual ~Camera() = default;
    // Connects to the camera; true when it is ready to shoot.
    virtual bool Open() = 0;
    // Releases the connection and whatever the driver loaded for it.
    virtual void Close() = 0;
    // True when the camera accepted the capture. The photograph is imported later (from an
    // event or a poll) or before Shoot returns, as the camera works.
    virtual bool Shoot() = 0;
    // The camera was disconnected: give up the connection without talking to the camera.
    virtual void Lost() = 0;
    // Whether the view's polling timer runs while this camera is ready.
    virtual bool WantsPollTimer() const { return false; }
    // The period of the polling timer in milliseconds.
    virtual int PollPeriodMs() const { return kPollTimerPeriodMs; }
    // One tick of the polling timer, on the user-interface thread.
    virtual void Poll() {}
    // Whether the driver looks for a lost camera by itself and says when it is back; its
    // polling timer then keeps running.
    virtual bool Reconnects() const { return false; }
    // Whether the camera's own settings can be read and changed from the program.
    virtual bool OffersSettings() const { return false; }
    // Reads the camera's settings; they reach CameraHost::CameraSettingsRead later.
    virtual void ReadSettings() {}
    // Asks the camera to take `value` for setting `name`; a refusal is told, and the
    // settings are read again either way.
    virtual void ChangeSetting(const std::string& /*name*/, const std::string& /*value*/) {}
    // Whether the camera sends live view frames; they reach CameraHost::LiveFrame, the latest
    // one only when the window is behind, until StopLiveView.
    virtual bool OffersLiveView() const { return false; }
    virtual void StartLiveView() {}
    virtual void StopLiveView() {}
    // Whether work asked of the camera's own thread is still queued or under way; its
    // results reach the window later.
    virtual bool WorkUnderWay() const { return false; }
};
