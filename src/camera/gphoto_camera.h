#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_thread.h"
#include "camera/gphoto_session.h"

class CameraHost;
class RotatingLog;
class WindowQueue;

// How often the driver looks for the camera's events, and how long one look may wait.
constexpr int kGphotoPollPeriodMs = 100;
constexpr int kGphotoEventWaitMs = 10;
// Events handled in one tick at most, so that a busy camera cannot hold its thread.
constexpr int kGphotoEventsPerStep = 8;
// Ticks in a row without an answer after which the camera counts as lost.
constexpr int kGphotoUnansweredSteps = 3;
// Quiet ticks after a file that is no JPEG before it counts as the whole photograph.
constexpr int kGphotoQuietStepsForJpeg = 20;
// The shortest time between two live view frames: at most 25 a second.
constexpr int kGphotoLiveFramePeriodMs = 40;
// Ticks between two looks for a lost camera: every two seconds.
constexpr int kGphotoReconnectSteps = 2000 / kGphotoPollPeriodMs;

// Any camera libgphoto2 drives (CAPTURE/GPHOTO_MODEL on CAPTURE/GPHOTO_PORT, or the first
// detected one). The camera's new files are taken from its events, whether the program or
// the camera's own shutter button released it. Every call into libgphoto2 runs on the
// driver's own camera thread; the view's timer only asks that thread to look, and what the
// camera delivers comes back to the window through its queue.
class GphotoCamera : public Camera {
  public:
    // `log`, when given, receives the conversation with the camera and libgphoto2's own log.
    GphotoCamera(CameraHost& host, WindowQueue* window, RotatingLog* log = nullptr);
    ~GphotoCamera() override;

    bool Open() override;
    void Close() override;
    bool Shoot() override;
    void Lost() override;
    bool WantsPollTimer() const override { return true; }
    int PollPeriodMs() const override { return kGphotoPollPeriodMs; }
    void Poll() override;
    bool Reconnects() const override { return true; }
    bool OffersSettings() const override { return true; }
    void ReadSettings() override;
    void ChangeSetting(const std::string& name, const std::string& value) override;
    bool OffersLiveView() const override { return true; }
    void StartLiveView() override;
    void StopLiveView() override;
    bool WorkUnderWay() const override { return thread_.Busy(); }

  private:
    // On the camera thread.
    void Release();
    // Looks for the lost camera: the same model on the same port, else the first camera of
    // the same model (a camera plugged in again may get another USB port).
    void Reconnect();
    void StepEvents();
    // True when the file was a JPEG (or HEIF) file and taken.
    bool NewFile(const GphotoFilePath& file);
    // Downloads the photograph; the window stores it as its capture file and imports it.
    void TakePhotograph(const GphotoFilePath& file);
    // The file that came without a JPEG is the whole shot: a RAW file is taken as the
    // photograph, any other file is told of.
    void EndUnpaired();
    // One frame of the live view, the events when the timer asked for them, and the next step.
    void LiveStep();
    void PublishFrame(std::string_view jpeg);
    // Reads the camera's settings and sends them to the window; the settings read.
    std::vector<CameraSetting> SendSettings();
    void ToWindow(std::function<void()> work);
    // One call to the camera and what it came to, into the log.
    void Note(const std::string& call, const GphotoResult& result,
              std::chrono::steady_clock::time_point started) const;

    // On the window thread.
    // A shot came to its end, taken or not: the live view goes on.
    void ShotEnded() { livePaused_ = false; }
    void Deliver(const GphotoFileData& data, const GphotoFilePath& file);

    CameraHost& host_;
    WindowQueue* window_;
    RotatingLog* log_;
    // Window thread: whether a session is open and not lost.
    bool open_ = false;
    bool lost_ = false;
    int stepsSinceLost_ = 0;
    // Both threads: the live view runs, is paused for a shot, and the timer asked for the
    // events while the thread was busy with it.
    std::atomic<bool> liveWanted_ = false;
    std::atomic<bool> livePaused_ = false;
    std::atomic<bool> pollWanted_ = false;
    // The newest frame not yet taken by the window, and whether the window was told of it.
    std::mutex frameMutex_;
    std::string latestFrame_;
    bool framePosted_ = false;
    // Work posted to the window runs only while this lives.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

    // Camera thread.
    std::unique_ptr<GphotoLibraryLog> libraryLog_;
    std::unique_ptr<GphotoSession> session_;
    GphotoCameraEntry camera_;
    bool sessionLost_ = false;
    int unansweredSteps_ = 0;
    // The name without extension of the last JPEG (or HEIF) file taken: its RAW partner
    // needs nothing.
    std::string lastJpegStem_;
    // A file that is no JPEG, waiting for the JPEG of the same shot.
    struct Unpaired {
        GphotoFilePath file;
        std::string stem;
        int quietSteps = 0;
    };
    std::optional<Unpaired> unpaired_;

    // Last, so that it ends (and finishes its work) before the state it works on goes.
    CameraThread thread_;
};
