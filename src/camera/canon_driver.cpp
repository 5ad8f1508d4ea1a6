#include "camera/canon_driver.h"

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/photo_delivery.h"
#include "ports/window_queue.h"

namespace {

constexpr CanonCapacity kComputerCapacity{0x7FFFFFFF, 4096, 1};
// The file in the capture folder whose temporary file the SDK writes a download into.
constexpr const char* kDownloadName = ".canon-download";

bool SetProperty(const CanonSdk& sdk, CanonRef camera, uint32_t property, uint32_t value) {
    return sdk.setProperty(camera, property, 0, sizeof value, &value) == kCanonOk;
}

// The whole file at `path` when it holds exactly `size` bytes.
bool ReadDownload(const std::string& path, uint32_t size, FileBytes& bytes) {
    const FileHandle file = OpenFile(path, "rb");
    return file != nullptr && ReadWholeFile(file.get(), size, bytes) && bytes.size == size;
}

}  // namespace

CanonDriver::~CanonDriver() {
    thread_.Run([this] {
        ReleaseOnThread(true);
        sdk_.reset();
    });
}

bool CanonDriver::Open() {
    // Without a queue the camera's results could never reach the window.
    if (window_ == nullptr) return false;
    Opening opening = Opening::Failed;
    bool dispatches = false;
    thread_.RunAndWait([&] {
        opening = OpenOnThread();
        dispatches = sdk_ != nullptr && sdk_->calls.dispatchEvents != nullptr;
    });
    dispatches_ = dispatches;
    switch (opening) {
        case Opening::NoCamera:
            host_.Tell(157);
            return false;
        case Opening::Failed:
            return false;
        case Opening::ReadyWithoutJpeg:
            host_.Tell(134);
            break;
        case Opening::Ready:
            break;
    }
    open_ = true;
    return true;
}

CanonDriver::Opening CanonDriver::OpenOnThread() {
    if (!canonSdkReady_) {
        if (sdk_ == nullptr) sdk_ = LoadCanonSdk();
        if (sdk_ == nullptr || sdk_->calls.initialize() != kCanonOk) return Opening::Failed;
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
    if (count == 0) return Opening::NoCamera;

    if (sdk.setObjectHandler(canonCamera_, canon::kAllObjectEvents, &ObjectEvent, this) !=
            kCanonOk ||
        sdk.setStateHandler(canonCamera_, canon::kAllStateEvents, &StateEvent, this) != kCanonOk) {
        return Opening::Failed;
    }
    if (sdk.openSession(canonCamera_) != kCanonOk ||
        !SetProperty(sdk, canonCamera_, canon::kPropertySaveTo, canon::kSaveToComputer) ||
        sdk.sendStatusCommand(canonCamera_, canon::kStatusLockControls, 0) != kCanonOk) {
        return Opening::Failed;
    }
    const bool capacitySet = sdk.setCapacity(canonCamera_, kComputerCapacity) == kCanonOk;
    // Locked controls are released whatever the capacity call came to: a camera left locked
    // no longer answers its own buttons.
    sdk.sendStatusCommand(canonCamera_, canon::kStatusUnlockControls, 0);
    if (!capacitySet) return Opening::Failed;
    if (!SetProperty(sdk, canonCamera_, canon::kPropertyImageQuality, canon::kJpegImageQuality)) {
        return Opening::ReadyWithoutJpeg;
    }
    return Opening::Ready;
}

void CanonDriver::ReleaseOnThread(bool terminate) {
    if (sdk_ == nullptr) return;
    if (canonCamera_ != nullptr) {
        sdk_->calls.closeSession(canonCamera_);
        sdk_->calls.release(canonCamera_);
        canonCamera_ = nullptr;
    }
    if (terminate && canonSdkReady_) {
        sdk_->calls.terminate();
        canonSdkReady_ = false;
    }
}

void CanonDriver::Close() {
    open_ = false;
    // A lost camera has already cleared CameraReady: the SDK stays initialised for the next
    // opening.
    const bool terminate = host_.CaptureState().CameraReady;
    thread_.Run([this, terminate] { ReleaseOnThread(terminate); });
}

void CanonDriver::Lost() {
    Close();
}

bool CanonDriver::Shoot() {
    if (!open_) return false;
    thread_.Run([this, folder = host_.CaptureState().CaptureFolder] {
        if (canonCamera_ != nullptr &&
            sdk_->calls.sendCommand(canonCamera_, canon::kCommandTakePicture, 0) == kCanonOk) {
            return;
        }
        // The events go first: they tell whether the camera was pulled out.
        downloadFolder_ = folder;
        if (sdk_->calls.dispatchEvents != nullptr) sdk_->calls.dispatchEvents();
        ToWindow([this] { host_.ShotRefused(); });
    });
    return true;
}

int CanonDriver::PollPeriodMs() const {
    // Often enough that a photograph follows its shutter without a felt delay.
    return 20;
}

void CanonDriver::Poll() {
    // One dispatch waits at most: the ticks during a long transfer ask nothing more.
    if (!dispatches_ || dispatchWaiting_.exchange(true)) return;
    thread_.Run([this, folder = host_.CaptureState().CaptureFolder] {
        dispatchWaiting_ = false;
        downloadFolder_ = folder;
        sdk_->calls.dispatchEvents();
    });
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
    auto* driver = static_cast<CanonDriver*>(context);
    if (event == canon::kStateShutDown) driver->ToWindow([driver] { driver->host_.CameraLost(); });
    return kCanonOk;
}

void CanonDriver::Download(CanonRef item) {
    const CanonSdk& sdk = sdk_->calls;
    CanonItemInfo info{};
    // An item without a byte is no photograph: it must not replace the capture.
    bool ok = sdk.itemInfo(item, &info) == kCanonOk && info.size > 0;
    // The SDK writes a temporary file in the capture folder, which is removed once its bytes
    // are read; the window makes the capture file of them.
    AtomicFile download(JoinPath(downloadFolder_, kDownloadName));
    CanonRef stream = nullptr;
    ok = ok && download.Open() &&
         sdk.createFileStream(download.TempPath().c_str(), canon::kCreateAlways, canon::kReadWrite,
                              &stream) == kCanonOk;
    ok = ok && sdk.download(item, info.size, stream) == kCanonOk;
    ok = ok && sdk.downloadComplete(item) == kCanonOk;
    sdk.release(item);
    if (stream != nullptr) sdk.release(stream);
    auto photograph = std::make_shared<FileBytes>();
    ok = ok && ReadDownload(download.TempPath(), info.size, *photograph);
    if (!ok) {
        ToWindow([this] {
            host_.Tell(136);
            host_.AllowCapture(true);
        });
        return;
    }
    ToWindow([this, photograph] { Deliver(photograph->View()); });
}

void CanonDriver::Deliver(std::string_view photograph) {
    // The slot comes first; the sync of the photograph's only copy follows on the camera's
    // thread.
    std::string capture;
    const Delivery delivery =
        DeliverPhotograph(host_, photograph, AtomicFile::Durability::kUnsynced, &capture);
    if (delivery == Delivery::NotStored) return;
    thread_.Run([capture] { SyncCommittedFile(capture); });
}

void CanonDriver::ToWindow(std::function<void()> work) {
    window_->Post([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        // A driver closed meanwhile takes its news with it.
        if (alive.lock() != nullptr) work();
    });
}
