/*
 * Wraps libgphoto2 for one camera at a time. Result codes go through ClassifyResult, which folds
 * them into the few statuses the driver acts on and keeps the code for its text. Open picks a
 * camera, by detection when the model or port is missing, then sets its abilities and port and
 * initialises it; Close undoes this. The capture, event and file calls hand camera_ and context_
 * on unchecked, so they need a successful Open first. Downloads and previews fill a
 * GphotoFileData, whose bytes stay in the library's own file object.
 */
#include "camera/gphoto_session.h"

#include <gphoto2/gphoto2-abilities-list.h>
#include <gphoto2/gphoto2-camera.h>
#include <gphoto2/gphoto2-context.h>
#include <gphoto2/gphoto2-file.h>
#include <gphoto2/gphoto2-list.h>
#include <gphoto2/gphoto2-port-info-list.h>
#include <gphoto2/gphoto2-port-log.h>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/rotating_log.h"

// Zero and positive codes are both success and come back as GP_OK: 5 gives Ok with code 0, while
// -1 gives Failed with code -1.
GphotoResult ClassifyResult(int code) {
    GphotoStatus status = GphotoStatus::Failed;
    switch (code) {
        case GP_OK:
            status = GphotoStatus::Ok;
            break;
        case GP_ERROR_NOT_SUPPORTED:
            status = GphotoStatus::NotSupported;
            break;
        case GP_ERROR_CAMERA_BUSY:
            status = GphotoStatus::CameraBusy;
            break;
        // Both mean that the device is there but held elsewhere, so looking for another camera
        // would not help.
        case GP_ERROR_IO_USB_CLAIM:
        case GP_ERROR_IO_LOCK:
            status = GphotoStatus::DeviceClaimed;
            break;
        case GP_ERROR_MODEL_NOT_FOUND:
        case GP_ERROR_UNKNOWN_PORT:
            status = GphotoStatus::NotFound;
            break;
        // StepEvents counts every failure except busy towards a loss, but TakePhotograph gives up
        // the session at once for this group alone.
        case GP_ERROR_TIMEOUT:
        case GP_ERROR_IO:
        case GP_ERROR_IO_INIT:
        case GP_ERROR_IO_READ:
        case GP_ERROR_IO_WRITE:
        case GP_ERROR_IO_UPDATE:
        case GP_ERROR_IO_USB_CLEAR_HALT:
        case GP_ERROR_IO_USB_FIND:
            status = GphotoStatus::ConnectionLost;
            break;
        default:
            status = code >= GP_OK ? GphotoStatus::Ok : GphotoStatus::Failed;
            break;
    }
    return {status, code >= GP_OK ? GP_OK : code};
}

namespace {

// These deleters let unique_ptr call the library's own release functions, so that each early
// return below frees what was made.
struct ContextUnref {
    void operator()(GPContext* context) const { gp_context_unref(context); }
};
struct ListFree {
    void operator()(CameraList* list) const { gp_list_free(list); }
};
struct AbilitiesFree {
    void operator()(CameraAbilitiesList* list) const { gp_abilities_list_free(list); }
};
struct PortsFree {
    void operator()(GPPortInfoList* list) const { gp_port_info_list_free(list); }
};

// Sets the model's abilities on the camera.
int SetModel(Camera* camera, GPContext* context, const std::string& model,
             CameraAbilities& abilities) {
    // The list is owned only after the call succeeded; on failure there is nothing to hand to the
    // deleter.
    CameraAbilitiesList* made = nullptr;
    if (gp_abilities_list_new(&made) < GP_OK) return GP_ERROR_NO_MEMORY;
    const std::unique_ptr<CameraAbilitiesList, AbilitiesFree> list(made);
    if (const int loaded = gp_abilities_list_load(list.get(), context); loaded < GP_OK) {
        return loaded;
    }
    // The lookup returns an index or a negative error; the error is replaced by one that
    // ClassifyResult reports as NotFound.
    const int index = gp_abilities_list_lookup_model(list.get(), model.c_str());
    if (index < GP_OK) return GP_ERROR_MODEL_NOT_FOUND;
    // The abilities are also left with the caller, which reads from them whether files can be
    // deleted.
    if (const int got = gp_abilities_list_get_abilities(list.get(), index, &abilities);
        got < GP_OK) {
        return got;
    }
    return gp_camera_set_abilities(camera, abilities);
}

int SetPort(Camera* camera, const std::string& port) {
    GPPortInfoList* made = nullptr;
    if (gp_port_info_list_new(&made) < GP_OK) return GP_ERROR_NO_MEMORY;
    const std::unique_ptr<GPPortInfoList, PortsFree> list(made);
    // Loads the ports present now, so a path such as usb:001,005 from before a replug may no
    // longer be found.
    if (const int loaded = gp_port_info_list_load(list.get()); loaded < GP_OK) return loaded;
    const int index = gp_port_info_list_lookup_path(list.get(), port.c_str());
    if (index < GP_OK) return GP_ERROR_UNKNOWN_PORT;
    GPPortInfo info = nullptr;
    if (const int got = gp_port_info_list_get_info(list.get(), index, &info); got < GP_OK) {
        return got;
    }
    return gp_camera_set_port_info(camera, info);
}

}  // namespace

// The lambda captures nothing, as a C callback must, and gets the log through the data pointer.
// The log must therefore outlive this object.
GphotoLibraryLog::GphotoLibraryLog(RotatingLog& log) {
    id_ = gp_log_add_func(
        GP_LOG_DEBUG,
        [](GPLogLevel, const char* domain, const char* text, void* data) {
            // Adding a null pointer to a std::string is undefined, so missing texts become empty
            // ones.
            static_cast<RotatingLog*>(data)->Write(std::string("libgphoto2 ") +
                                                   (domain != nullptr ? domain : "") + ": " +
                                                   (text != nullptr ? text : ""));
        },
        &log);
}

GphotoLibraryLog::~GphotoLibraryLog() {
    // A negative id means that the function was never registered.
    if (id_ >= 0) gp_log_remove_func(id_);
}

std::string GphotoResult::Text() const {
    return gp_result_as_string(code);
}

// A failure of the library gives an empty list, the same as when no camera is connected.
std::vector<GphotoCameraEntry> DetectGphotoCameras() {
    std::vector<GphotoCameraEntry> cameras;
    const std::unique_ptr<GPContext, ContextUnref> context(gp_context_new());
    CameraList* made = nullptr;
    if (context == nullptr || gp_list_new(&made) < GP_OK) return cameras;
    const std::unique_ptr<CameraList, ListFree> list(made);
    if (gp_camera_autodetect(list.get(), context.get()) < GP_OK) return cameras;
    for (int i = 0; i < gp_list_count(list.get()); ++i) {
        const char* model = nullptr;
        const char* port = nullptr;
        if (gp_list_get_name(list.get(), i, &model) == GP_OK &&
            gp_list_get_value(list.get(), i, &port) == GP_OK && model != nullptr &&
            port != nullptr) {
            // The names point into the list, so they are copied into strings before it is freed.
            cameras.push_back({model, port});
        }
    }
    return cameras;
}

std::optional<GphotoCameraEntry> ChooseDetectedCamera(
    const std::string& model, const std::string& port,
    const std::vector<GphotoCameraEntry>& detected) {
    for (const GphotoCameraEntry& camera : detected) {
        // With an empty model and port usb:001,005, the camera on that port matches whatever its
        // model; with both empty the first one wins.
        if ((model.empty() || camera.model == model) && (port.empty() || camera.port == port)) {
            return camera;
        }
    }
    return std::nullopt;
}

GphotoSession::~GphotoSession() {
    Close();
}

GphotoResult GphotoSession::Open(const std::string& model, const std::string& port,
                                 GphotoCameraEntry& chosen) {
    // Makes a second Open on the same object possible, as Reconnect does when the old port fails.
    Close();
    // Set before anything can fail, so that the caller can name what was tried.
    chosen = {model, port};
    // With both given, detection is skipped and the names are used as they stand.
    if (model.empty() || port.empty()) {
        const std::optional<GphotoCameraEntry> detected =
            ChooseDetectedCamera(model, port, DetectGphotoCameras());
        if (!detected) return ClassifyResult(GP_ERROR_MODEL_NOT_FOUND);
        chosen = *detected;
    }
    context_ = gp_context_new();
    if (context_ == nullptr || gp_camera_new(&camera_) < GP_OK) {
        // Releases the context when only the camera could not be made.
        Close();
        return ClassifyResult(GP_ERROR_NO_MEMORY);
    }
    CameraAbilities abilities{};
    // The abilities tell the library which driver to use and the port where to reach the camera,
    // so both come before gp_camera_init. Each step runs only if the last one succeeded, and the
    // first error is the one returned.
    int result = SetModel(camera_, context_, chosen.model, abilities);
    if (result >= GP_OK) result = SetPort(camera_, chosen.port);
    if (result >= GP_OK) result = gp_camera_init(camera_, context_);
    if (result < GP_OK) {
        Close();
        return ClassifyResult(result);
    }
    // file_operations is a set of bits; only the delete bit matters here.
    canDelete_ = (abilities.file_operations & GP_FILE_OPERATION_DELETE) != 0;
    return ClassifyResult(GP_OK);
}

// The camera goes before the context, which gp_camera_exit still uses. Setting the pointers to
// null lets Close run again, as it does when the destructor follows a failed Open.
void GphotoSession::Close() {
    if (camera_ != nullptr) {
        gp_camera_exit(camera_, context_);
        gp_camera_unref(camera_);
        camera_ = nullptr;
    }
    if (context_ != nullptr) {
        gp_context_unref(context_);
        context_ = nullptr;
    }
    canDelete_ = false;
}

GphotoResult GphotoSession::TriggerCapture() {
    return ClassifyResult(gp_camera_trigger_capture(camera_, context_));
}

GphotoResult GphotoSession::Capture(GphotoFilePath& file) {
    CameraFilePath path{};
    const GphotoResult result =
        ClassifyResult(gp_camera_capture(camera_, GP_CAPTURE_IMAGE, &path, context_));
    // On failure the caller's file keeps its old value.
    if (result.Ok()) file = {path.folder, path.name};
    return result;
}

GphotoResult GphotoSession::WaitForEvent(int timeoutMs, GphotoEvent& event) {
    CameraEventType type = GP_EVENT_TIMEOUT;
    void* data = nullptr;
    const GphotoResult result =
        ClassifyResult(gp_camera_wait_for_event(camera_, timeoutMs, &type, &data, context_));
    // Clears what an earlier call left in the event, so a timeout or an error comes back as
    // Timeout with no file.
    event = {};
    if (result.Ok()) {
        if (type == GP_EVENT_FILE_ADDED && data != nullptr) {
            const auto* path = static_cast<const CameraFilePath*>(data);
            event.kind = GphotoEvent::Kind::FileAdded;
            // Copied into strings, since the data is freed below.
            event.file = {path->folder, path->name};
        } else if (type != GP_EVENT_TIMEOUT) {
            event.kind = GphotoEvent::Kind::Other;
        }
    }
    // Every event's data is the caller's to free, whatever it holds.
    std::free(data);
    return result;
}

GphotoFileData::~GphotoFileData() {
    if (file_ != nullptr) gp_file_unref(file_);
}

GphotoResult GphotoFileData::TakeBytes() {
    const char* start = nullptr;
    unsigned long size = 0;
    // An empty file counts as corrupted, which ClassifyResult turns into Failed: the shot is given
    // up but the session stays.
    if (gp_file_get_data_and_size(file_, &start, &size) < GP_OK || start == nullptr || size == 0) {
        return ClassifyResult(GP_ERROR_CORRUPTED_DATA);
    }
    // Only a view into the file object's memory, valid until file_ is filled again or released.
    bytes_ = {start, size};
    return ClassifyResult(GP_OK);
}

GphotoResult GphotoSession::Download(const GphotoFilePath& file, GphotoFileData& data) {
    // A file object from an earlier call is used again; the GphotoFileData releases it in its
    // destructor, also when the download fails.
    if (data.file_ == nullptr && gp_file_new(&data.file_) < GP_OK) {
        return ClassifyResult(GP_ERROR_NO_MEMORY);
    }
    const GphotoResult result =
        ClassifyResult(gp_camera_file_get(camera_, file.folder.c_str(), file.name.c_str(),
                                          GP_FILE_TYPE_NORMAL, data.file_, context_));
    // The bytes are taken only after a successful transfer, whose error would otherwise be hidden
    // by that of an empty file.
    return result.Ok() ? data.TakeBytes() : result;
}

GphotoResult GphotoSession::CapturePreview(GphotoFileData& data) {
    if (data.file_ == nullptr && gp_file_new(&data.file_) < GP_OK) {
        return ClassifyResult(GP_ERROR_NO_MEMORY);
    }
    const GphotoResult result =
        ClassifyResult(gp_camera_capture_preview(camera_, data.file_, context_));
    return result.Ok() ? data.TakeBytes() : result;
}

// Says nothing of whether the camera allows deletion; Deliver asks CanDelete first.
GphotoResult GphotoSession::Delete(const GphotoFilePath& file) {
    return ClassifyResult(
        gp_camera_file_delete(camera_, file.folder.c_str(), file.name.c_str(), context_));
}
