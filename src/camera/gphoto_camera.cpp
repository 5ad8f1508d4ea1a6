#include "camera/gphoto_camera.h"

#include <algorithm>
#include <cctype>

#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/photo_delivery.h"
#include "camera/reentry_guard.h"
#include "picture/picture_format.h"

namespace {

constexpr size_t kSettingCapacity = 260;

std::string Stem(const std::string& name) {
    return name.substr(0, name.rfind('.'));
}

}  // namespace

GphotoCamera::GphotoCamera(CameraHost& host) : host_(host) {}

GphotoCamera::~GphotoCamera() {
    Close();
}

bool GphotoCamera::Open() {
    const SettingsFile settings = host_.Settings();
    const std::string model = settings.ReadText("CAPTURE", "GPHOTO_MODEL", "", kSettingCapacity);
    const std::string port = settings.ReadText("CAPTURE", "GPHOTO_PORT", "", kSettingCapacity);
    session_ = std::make_unique<GphotoSession>();
    lost_ = false;
    const GphotoResult result = session_->Open(model, port, camera_);
    if (result.Ok()) return true;
    session_.reset();
    switch (result.status) {
        case GphotoStatus::DeviceClaimed:
            host_.Tell(192, MessageButtons::Ok, {camera_.model, camera_.port});
            break;
        case GphotoStatus::NotFound:
        // A camera unplugged between detection and opening is not found either.
        case GphotoStatus::ConnectionLost:
            if (model.empty() && port.empty()) {
                host_.Tell(190);
            } else {
                host_.Tell(191, MessageButtons::Ok, {camera_.model, camera_.port});
            }
            break;
        default:
            host_.Tell(193, MessageButtons::Ok, {camera_.model, result.Text()});
            break;
    }
    return false;
}

void GphotoCamera::Close() {
    session_.reset();
    unpaired_.reset();
}

void GphotoCamera::Lost() {
    // The session is given up at Close; until then nothing more is asked of the camera.
    lost_ = true;
}

bool GphotoCamera::Shoot() {
    if (session_ == nullptr || lost_) return false;
    const GphotoResult triggered = session_->TriggerCapture();
    if (triggered.status != GphotoStatus::NotSupported) return triggered.Ok();
    // Cameras without a triggered capture hand over the photograph at once.
    GphotoFilePath file;
    if (!session_->Capture(file).Ok()) return false;
    NewFile(file);
    return true;
}

void GphotoCamera::Poll() {
    if (session_ == nullptr || lost_ || polling_) return;
    const ReentryGuard guard(polling_);
    bool newFile = false;
    for (int i = 0; i < kGphotoEventsPerStep && !lost_; ++i) {
        GphotoEvent event;
        const GphotoResult result = session_->WaitForEvent(kGphotoEventWaitMs, event);
        if (result.status == GphotoStatus::CameraBusy) break;
        if (!result.Ok()) {
            if (++unansweredSteps_ >= kGphotoUnansweredSteps) host_.CameraLost();
            return;
        }
        unansweredSteps_ = 0;
        if (event.kind == GphotoEvent::Kind::Timeout) break;
        if (event.kind == GphotoEvent::Kind::FileAdded) {
            newFile = true;
            // A photograph taken is this tick's work; the next events wait for the next one.
            if (NewFile(event.file)) break;
        }
    }
    if (!newFile && unpaired_ && ++unpaired_->quietSteps >= kGphotoQuietStepsForJpeg) {
        EndUnpaired();
    }
}

bool GphotoCamera::NewFile(const GphotoFilePath& file) {
    const std::string stem = Stem(file.name);
    // A JPEG (or HEIF) file is the shot's photograph at once.
    if (HasPhotographExtension(file.name) && !HasRawExtension(file.name)) {
        if (unpaired_ && unpaired_->stem != stem) EndUnpaired();
        unpaired_.reset();
        lastJpegStem_ = stem;
        TakePhotograph(file);
        return true;
    }
    // The RAW half of a pair stays on the card: its JPEG is the photograph.
    if (stem == lastJpegStem_) return false;
    if (unpaired_) EndUnpaired();
    unpaired_ = Unpaired{file, stem};
    return false;
}

void GphotoCamera::TakePhotograph(const GphotoFilePath& file) {
    GphotoFileData data;
    const GphotoResult downloaded = session_->Download(file, data);
    if (downloaded.status == GphotoStatus::ConnectionLost) {
        host_.CameraLost();
        return;
    }
    if (!downloaded.Ok()) {
        host_.Tell(136);
        host_.AllowCapture(true);
        return;
    }
    // The capture file is now the photograph's only copy once the card's is deleted.
    const Delivery delivery =
        DeliverPhotograph(host_, data.Bytes(), AtomicFile::Durability::kSynced, nullptr, file.name);
    if (delivery != Delivery::NotStored && session_->CanDelete() && !lost_) {
        session_->Delete(file);
    }
}

void GphotoCamera::EndUnpaired() {
    const GphotoFilePath file = unpaired_->file;
    unpaired_.reset();
    // A RAW-only shot is read by the JPEG preview inside the RAW file.
    if (HasRawExtension(file.name)) {
        TakePhotograph(file);
        return;
    }
    host_.Tell(194, MessageButtons::Ok, {file.name});
    host_.AllowCapture(true);
}
