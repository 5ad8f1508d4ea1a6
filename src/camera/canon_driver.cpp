#include "camera/canon_driver.h"

#include <sys/stat.h>

#include <string>

#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/capture_file.h"
#include "camera/photo_delivery.h"

namespace {

constexpr CanonCapacity kComputerCapacity{0x7FFFFFFF, 4096, 1};

bool SetProperty(const CanonSdk& sdk, CanonRef camera, uint32_t property, uint32_t value) {
    return sdk.setProperty(camera, property, 0, sizeof value, &value) == kCanonOk;
}

bool FileHasSize(const std::string& path, uint32_t size) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && info.st_size == static_cast<off_t>(size);
}

}  // namespace

CanonDriver::~CanonDriver() {
    if (sdk_ == nullptr) return;
    ReleaseCamera();
    if (canonSdkReady_) sdk_->calls.terminate();
}

bool CanonDriver::Open() {
    if (!canonSdkReady_) {
        if (sdk_ == nullptr) sdk_ = LoadCanonSdk();
        if (sdk_ == nullptr || sdk_->calls.initialize() != kCanonOk) return false;
        canonSdkReady_ = true;
    }
    const CanonSdk& sdk = sdk_->calls;

    CanonRef list = nullptr;
    uint32_t count = 0;
    if (sdk.cameraList(&list) == kCanonOk) {
        sdk.childCount(list, &count);
        if (count > 0) sdk.childAt(list, 0, &canonCamera_);
    }
    if (list != nullptr) sdk.release(list);
    if (count == 0) {
        host_.Tell(157);
        return false;
    }

    if (sdk.setObjectHandler(canonCamera_, canon::kAllObjectEvents, &ObjectEvent, this) !=
            kCanonOk ||
        sdk.setStateHandler(canonCamera_, canon::kAllStateEvents, &StateEvent, this) != kCanonOk) {
        return false;
    }
    if (sdk.openSession(canonCamera_) != kCanonOk ||
        !SetProperty(sdk, canonCamera_, canon::kPropertySaveTo, canon::kSaveToComputer) ||
        sdk.sendStatusCommand(canonCamera_, canon::kStatusLockControls, 0) != kCanonOk) {
        return false;
    }
    const bool capacitySet = sdk.setCapacity(canonCamera_, kComputerCapacity) == kCanonOk;
    // Locked controls are released whatever the capacity call came to: a camera left locked
    // no longer answers its own buttons.
    sdk.sendStatusCommand(canonCamera_, canon::kStatusUnlockControls, 0);
    if (!capacitySet) return false;
    if (!SetProperty(sdk, canonCamera_, canon::kPropertyImageQuality, canon::kJpegImageQuality)) {
        host_.Tell(134);
    }
    return true;
}

void CanonDriver::ReleaseCamera() {
    if (canonCamera_ == nullptr) return;
    sdk_->calls.closeSession(canonCamera_);
    sdk_->calls.release(canonCamera_);
    canonCamera_ = nullptr;
}

void CanonDriver::Close() {
    if (sdk_ != nullptr) {
        ReleaseCamera();
        // A lost camera has already cleared CameraReady: the SDK stays initialised for the
        // next opening.
        if (host_.CaptureState().CameraReady && canonSdkReady_) {
            sdk_->calls.terminate();
            canonSdkReady_ = false;
        }
    }
}

void CanonDriver::Lost() {
    Close();
}

bool CanonDriver::Shoot() {
    return canonCamera_ != nullptr &&
           sdk_->calls.sendCommand(canonCamera_, canon::kCommandTakePicture, 0) == kCanonOk;
}

bool CanonDriver::WantsPollTimer() const {
    return sdk_ != nullptr && sdk_->calls.dispatchEvents != nullptr;
}

int CanonDriver::PollPeriodMs() const {
    // Often enough that a photograph follows its shutter without a felt delay.
    return 20;
}

void CanonDriver::Poll() {
    // A message box shown by a handler runs the event loop, and with it the timer, again.
    if (pumping_ || !WantsPollTimer()) return;
    pumping_ = true;
    sdk_->calls.dispatchEvents();
    pumping_ = false;
}

CanonError CanonDriver::ObjectEvent(uint32_t event, CanonRef object, void* context) {
    auto* driver = static_cast<CanonDriver*>(context);
    if (event == canon::kObjectTransferRequest) {
        driver->Download(object);
    } else if (object != nullptr) {
        driver->sdk_->calls.release(object);
    }
    return kCanonOk;
}

CanonError CanonDriver::StateEvent(uint32_t event, uint32_t /*parameter*/, void* context) {
    if (event == canon::kStateShutDown) static_cast<CanonDriver*>(context)->host_.CameraLost();
    return kCanonOk;
}

void CanonDriver::Download(CanonRef item) {
    const CanonSdk& sdk = sdk_->calls;
    CanonItemInfo info{};
    // An item without a byte is no photograph: it must not replace the capture.
    bool ok = sdk.itemInfo(item, &info) == kCanonOk && info.size > 0;
    // The SDK writes a temporary file beside the capture file, which replaces the earlier
    // capture only once the whole photograph is on disk.
    CaptureFile file(host_);
    CanonRef stream = nullptr;
    ok = ok && file.Open() &&
         sdk.createFileStream(file.TempPath().c_str(), canon::kCreateAlways, canon::kReadWrite,
                              &stream) == kCanonOk;
    ok = ok && sdk.download(item, info.size, stream) == kCanonOk;
    ok = ok && sdk.downloadComplete(item) == kCanonOk;
    sdk.release(item);
    if (stream != nullptr) sdk.release(stream);
    ok = ok && FileHasSize(file.TempPath(), info.size) && file.Commit();
    if (!ok) {
        host_.Tell(136);
        host_.AllowCapture(true);
        return;
    }
    if (host_.CurrentTarget().slotCount > 0) host_.ImportDeliveredPhoto(file.Path(), file.Slot());
}
