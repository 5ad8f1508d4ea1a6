#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/rotating_log.h"
#include "camera/camera.h"
#include "camera/camera_setting.h"
#include "camera/live_view.h"

inline constexpr const char* kCameraLogName = "vextrona-camera.log";
inline constexpr long long kCameraLogBytes = 5LL * 1024 * 1024;

// The camera and the session whose photographs it delivers.
struct Capture {
    // The camera type setting: 0 for none, -1 before the first start.
    int CaptureType = 0;
    std::string CaptureFolder;
    // The time stamp that names this session's capture files.
    std::string SessionStamp;
    // CAPTURE/CAMERA_LOG, or --log: the camera's conversation goes to CameraLogName in the
    // program's home, at most kCameraLogBytes in two files.
    bool CameraLogWanted = false;
    std::unique_ptr<RotatingLog> CameraLog;
    // The driver of CaptureType while it is open; it goes before the log it writes to.
    std::unique_ptr<Camera> CameraDriver;
    bool CameraReady = false;
    int CaptureEnabled = 0;
    LiveView Live;
    // The settings the open camera offered when they were last read.
    std::vector<CameraSetting> CameraSettings;
    // The current slot has a capture file of this session.
    int ShotExists = 0;
};
