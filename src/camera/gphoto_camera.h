#pragma once

#include <memory>
#include <optional>
#include <string>

#include "camera/camera.h"
#include "camera/gphoto_session.h"

class CameraHost;

// How often the driver looks for the camera's events, and how long one look may wait.
constexpr int kGphotoPollPeriodMs = 100;
constexpr int kGphotoEventWaitMs = 10;
// Events handled in one tick at most, so that a busy camera cannot hold the window.
constexpr int kGphotoEventsPerStep = 8;
// Ticks in a row without an answer after which the camera counts as lost.
constexpr int kGphotoUnansweredSteps = 3;
// Quiet ticks after a file that is no JPEG before it counts as the whole photograph.
constexpr int kGphotoQuietStepsForJpeg = 20;

// Any camera libgphoto2 drives (CAPTURE/GPHOTO_MODEL on CAPTURE/GPHOTO_PORT, or the first
// detected one). The camera's new files are taken from its events on the view's timer,
// whether the program or the camera's own shutter button released it.
class GphotoCamera : public Camera {
  public:
    explicit GphotoCamera(CameraHost& host);
    ~GphotoCamera() override;

    bool Open() override;
    void Close() override;
    bool Shoot() override;
    void Lost() override;
    bool WantsPollTimer() const override { return true; }
    int PollPeriodMs() const override { return kGphotoPollPeriodMs; }
    void Poll() override;

  private:
    // True when the file was a JPEG (or HEIF) file and taken.
    bool NewFile(const GphotoFilePath& file);
    // Downloads the photograph, stores it as its capture file and imports it.
    void TakePhotograph(const GphotoFilePath& file);
    // The file that came without a JPEG is the whole shot: a RAW file is taken as the
    // photograph, any other file is told of.
    void EndUnpaired();

    CameraHost& host_;
    std::unique_ptr<GphotoSession> session_;
    GphotoCameraEntry camera_;
    bool lost_ = false;
    bool polling_ = false;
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
};
