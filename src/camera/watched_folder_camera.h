#pragma once

#include <deque>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/watched_folder_events.h"

class CameraHost;

constexpr int kWatchPollPeriodMs = 50;
// Photographs taken per tick, so that a burst cannot hold the window.
constexpr int kWatchPhotosPerStep = 1;
// Ticks a RAW file waits for the JPEG (or HEIF) file of the same shot, which a camera set to
// RAW+JPEG writes beside it; only without one is the RAW file the photograph.
constexpr int kWatchQuietStepsForJpeg = 20;

// A folder (CAPTURE/WATCH_DIR) that another program fills: every photograph completed there
// (JPEG, or PNG, TIFF, HEIF, RAW without a JPEG of the same name) is one. It is copied, never
// moved or changed, as the capture file of the current slot.
class WatchedFolderCamera : public Camera {
  public:
    WatchedFolderCamera(CameraHost& host, std::string exeFolder);

    bool Open() override;
    void Close() override;
    // Nothing to release: the photograph comes when the other program delivers it.
    bool Shoot() override;
    void Lost() override;
    bool WantsPollTimer() const override { return true; }
    int PollPeriodMs() const override { return kWatchPollPeriodMs; }
    void Poll() override;

  private:
    void Queue(const std::vector<std::string>& completed);
    // Moves the RAW files that waited long enough for a JPEG partner to the queue, unless the
    // partner came.
    void EndWaitsForJpeg();
    void Take(const std::string& name);
    bool LastSlotFilled() const;
    void ShowStatus(int messageId, const std::string& argument);

    CameraHost& host_;
    const std::string exeFolder_;
    FolderEvents events_;
    std::string folder_;
    // Completed photographs not yet taken, oldest first.
    std::deque<std::string> waiting_;
    // Completed RAW files, with the ticks they have waited for a JPEG of the same name.
    struct WaitForJpeg {
        std::string name;
        int ticks = 0;
    };
    std::deque<WaitForJpeg> waitingForJpeg_;
    // Files this driver and the import wrote since the last look at the folder: when the
    // folder is the capture or page folder they come back as completed files.
    std::vector<std::string> ownWrites_;
    // The last slot's picture once a photograph filled it and continuous shooting could not
    // move on; cleared when the user goes to another slot.
    std::string filledLastSlot_;
    int leftInFolder_ = 0;
    bool lost_ = false;
    bool polling_ = false;
};
