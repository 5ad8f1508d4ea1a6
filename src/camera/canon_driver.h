#pragma once

#include <memory>

#include "camera/camera.h"
#include "camera/canon_sdk_loader.h"

class CameraHost;

// A Canon camera on USB through the Canon SDK: opens the first camera listed, takes pictures
// on command and downloads every photograph the camera announces into the capture file of
// the current slot.
class CanonDriver : public Camera {
  public:
    explicit CanonDriver(CameraHost& host) : host_(host) {}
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
    bool WantsPollTimer() const override;
    int PollPeriodMs() const override;
    void Poll() override;

  private:
    static CanonError ObjectEvent(uint32_t event, CanonRef object, void* context);
    static CanonError StateEvent(uint32_t event, uint32_t parameter, void* context);
    void Download(CanonRef item);
    // Closes the session and releases the camera reference, if one is held.
    void ReleaseCamera();

    CameraHost& host_;
    std::unique_ptr<LoadedCanonSdk> sdk_;
    bool canonSdkReady_ = false;
    CanonRef canonCamera_ = nullptr;
    bool pumping_ = false;
};
