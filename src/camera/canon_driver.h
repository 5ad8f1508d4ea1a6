#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "camera/camera.h"
#include "camera/camera_thread.h"
#include "camera/canon_sdk_loader.h"

class CameraHost;
class WindowQueue;

// A Canon camera on USB through the Canon SDK: opens the first camera listed, takes pictures
// on command and downloads every photograph the camera announces into the capture file of
// the current slot. Every call into the SDK, its event handlers among them, runs on the
// driver's own camera thread; what the camera delivers comes back to the window through its
// queue.
class CanonDriver : public Camera {
  public:
    CanonDriver(CameraHost& host, WindowQueue* window) : host_(host), window_(window) {}
    // Releases what is still held and terminates an SDK left initialised by a lost camera,
    // since its library is unloaded with the driver.
    ~CanonDriver() override;
    CanonDriver(const CanonDriver&) = delete;
    CanonDriver& operator=(const CanonDriver&) = delete;

    bool Open() override;
    void Close() override;
    bool Shoot() override;
    void Lost() override;
    // The SDK's queued events are delivered from the polling timer.
    bool WantsPollTimer() const override { return dispatches_; }
    int PollPeriodMs() const override;
    void Poll() override;
    bool WorkUnderWay() const override { return thread_.Busy(); }

  private:
    // How the opening on the camera thread came out.
    enum class Opening { Ready, ReadyWithoutJpeg, NoCamera, Failed };

    // On the camera thread.
    Opening OpenOnThread();
    // Closes the session and releases the camera reference, if one is held; `terminate`
    // also ends the SDK.
    void ReleaseOnThread(bool terminate);
    static CanonError ObjectEvent(uint32_t event, CanonRef object, void* context);
    static CanonError StateEvent(uint32_t event, uint32_t parameter, void* context);
    // Downloads the photograph into a temporary file of `downloadFolder_` and hands its
    // bytes to the window.
    void Download(CanonRef item);
    void ToWindow(std::function<void()> work);

    // On the window thread: the photograph's bytes become the capture file and the slot.
    void Deliver(std::string_view photograph);

    CameraHost& host_;
    WindowQueue* window_;
    // Window thread: whether the SDK's events are dispatched from the timer, and whether a
    // session is open and not lost.
    bool dispatches_ = false;
    bool open_ = false;
    // Both threads: a dispatch of the SDK's events is queued and has not started.
    std::atomic<bool> dispatchWaiting_ = false;
    // Work posted to the window runs only while this lives.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

    // Camera thread.
    std::unique_ptr<LoadedCanonSdk> sdk_;
    bool canonSdkReady_ = false;
    CanonRef canonCamera_ = nullptr;
    // The capture folder as the window had it when it asked for the events.
    std::string downloadFolder_;

    // Last, so that it ends (and finishes its work) before the state it works on goes.
    CameraThread thread_;
};
