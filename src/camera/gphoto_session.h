#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "camera/camera_setting.h"

// libgphoto2 names its camera type Camera too, so only gphoto_session.cpp sees its headers.
struct _Camera;
struct _CameraFile;
struct _GPContext;

// A camera that libgphoto2 detects: its model name and port ("usb:001,005").
struct GphotoCameraEntry {
    std::string model;
    std::string port;
};

// Every camera libgphoto2 detects now, in its order (for the settings dialog's list too).
std::vector<GphotoCameraEntry> DetectGphotoCameras();

// The first of the `detected` cameras whose model is `model` and whose port is `port`; an
// empty setting matches any. None when no camera matches.
std::optional<GphotoCameraEntry> ChooseDetectedCamera(
    const std::string& model, const std::string& port,
    const std::vector<GphotoCameraEntry>& detected);

// The settings the program shows, each by the names cameras give it, in this order: ISO,
// aperture, shutter speed, white balance, image quality or format, capture target.
std::span<const std::vector<std::string_view>> GphotoSettingNames();

// What a libgphoto2 call came to, as far as the driver cares.
enum class GphotoStatus {
    Ok,
    NotSupported,
    // The camera is working on something and asks to be asked again.
    CameraBusy,
    // Another program holds the USB device.
    DeviceClaimed,
    // No such camera or port.
    NotFound,
    // The camera is gone or does not answer.
    ConnectionLost,
    Failed,
};

struct GphotoResult {
    GphotoStatus status = GphotoStatus::Ok;
    int code = 0;

    bool Ok() const { return status == GphotoStatus::Ok; }
    // libgphoto2's own text for the code.
    std::string Text() const;
};

// What libgphoto2's result `code` comes to.
GphotoResult ClassifyResult(int code);

struct GphotoFilePath {
    std::string folder;
    std::string name;
};

struct GphotoEvent {
    enum class Kind { Timeout, FileAdded, Other };
    Kind kind = Kind::Timeout;
    // For FileAdded: the new file on the camera.
    GphotoFilePath file;
};

// A file downloaded from the camera, held where libgphoto2 put it.
class GphotoFileData {
  public:
    GphotoFileData() = default;
    ~GphotoFileData();
    GphotoFileData(const GphotoFileData&) = delete;
    GphotoFileData& operator=(const GphotoFileData&) = delete;

    std::string_view Bytes() const { return bytes_; }

  private:
    friend class GphotoSession;
    // Takes the bytes the camera file holds now; corrupted data when it holds none.
    GphotoResult TakeBytes();

    _CameraFile* file_ = nullptr;
    std::string_view bytes_;
};

class RotatingLog;

// libgphoto2's own log at its debug level into `log`, for as long as the object lives.
class GphotoLibraryLog {
  public:
    explicit GphotoLibraryLog(RotatingLog& log);
    ~GphotoLibraryLog();
    GphotoLibraryLog(const GphotoLibraryLog&) = delete;
    GphotoLibraryLog& operator=(const GphotoLibraryLog&) = delete;

  private:
    int id_ = -1;
};

// One camera opened through libgphoto2; closed with the object.
class GphotoSession {
  public:
    GphotoSession() = default;
    ~GphotoSession();
    GphotoSession(const GphotoSession&) = delete;
    GphotoSession& operator=(const GphotoSession&) = delete;

    // Opens `model` on `port`; an empty one is taken from the first detected camera that
    // matches the other. `chosen` receives the camera that was tried.
    GphotoResult Open(const std::string& model, const std::string& port, GphotoCameraEntry& chosen);
    void Close();

    // Releases the shutter; the photograph is announced later as a new file.
    GphotoResult TriggerCapture();
    // Takes a photograph and waits for it; for cameras without a triggered capture.
    GphotoResult Capture(GphotoFilePath& file);
    // Waits at most `timeoutMs` for the camera's next event.
    GphotoResult WaitForEvent(int timeoutMs, GphotoEvent& event);
    GphotoResult Download(const GphotoFilePath& file, GphotoFileData& data);
    GphotoResult Delete(const GphotoFilePath& file);
    // One frame of the camera's live view, as the JPEG it sends.
    GphotoResult CapturePreview(GphotoFileData& data);
    // The settings of GphotoSettingNames that the camera offers, each as a choice, a range
    // or a toggle.
    GphotoResult ReadSettings(std::vector<CameraSetting>& settings);
    // Sets `name` to `value` (a choice, a number, "0" or "1") on the camera.
    GphotoResult ChangeSetting(const std::string& name, const std::string& value);
    // Whether the camera lets files be deleted from its card.
    bool CanDelete() const { return canDelete_; }

  private:
    _Camera* camera_ = nullptr;
    _GPContext* context_ = nullptr;
    bool canDelete_ = false;
};
