/*
 * Runs a Nikon camera through its module as a tree of objects: module, source, item, image data.
 * The window's calls queue their work on the camera thread, and news, boxes and photographs return
 * through ToWindow. Open must succeed before Shoot or Poll does anything. A shot or a poll that
 * finds an image follows the same path: find the item, open its image, acquire the data, close
 * both objects, and let EndShot hand the photograph to the window.
 */
#include "camera/nikon_camera.h"

#include <utility>

#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/nikon_waits.h"
#include "camera/photo_delivery.h"
#include "ports/sleeper.h"
#include "ports/window_queue.h"

namespace {

constexpr uint32_t kModuleNodeId = 0x8000;
constexpr uint32_t kImageDataId = 1;

bool Accepted(int32_t result) {
    return result == maid::kOk || result == maid::kPending;
}

// The number itself travels in the pointer argument: ValueData(1) is the address 1, which must
// never be dereferenced.
void* ValueData(uint32_t value) {
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

}  // namespace

// Operations nest: PollNikon holds one while NikonCaptureAndFetch adds a second, so the count runs
// 1, 2, 1, 0. Closing removed nodes before 0 could free a source or item that an outer method
// still points to.
class NikonCamera::Operation {
  public:
    explicit Operation(NikonCamera& camera) : camera_(camera) { ++camera_.operations_; }
    ~Operation() {
        if (--camera_.operations_ != 0) return;
        camera_.CloseRemovedObjects();
        if (camera_.client_.Unresponsive() && !camera_.lost_) camera_.CameraGone();
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

  private:
    NikonCamera& camera_;
};

NikonCamera::NikonCamera(CameraHost& host, const CameraConstants& constants, std::string modulePath)
    : host_(host),
      prompter_(constants.prompter),
      window_(constants.windowQueue),
      sleeper_(constants.sleeper),
      modulePath_(std::move(modulePath)),
      boxes_([this](MessageRequest request) {
          ToWindow([this, request] {
              if (prompter_ != nullptr) prompter_->Show(request);
          });
      }),
      client_(&boxes_, constants.sleeper, *this) {}

// After an earlier Close this finds nothing left to close, since NikonClose leaves the module and
// its node null.
NikonCamera::~NikonCamera() {
    RunShowingBoxes([this] { NikonClose(); });
}

bool NikonCamera::Open() {
    // Without a queue the camera's results could never reach the window.
    if (window_ == nullptr) return false;
    Opening opening = Opening::Failed;
    RunShowingBoxes([this, &opening] { opening = NikonOpen(); });
    if (opening == Opening::NoCamera) host_.Tell(158);
    ready_ = opening == Opening::Ready;
    return ready_;
}

void NikonCamera::Close() {
    ready_ = false;
    // The driver goes with the closing: its boxes could not come later.
    RunShowingBoxes([this] { NikonClose(); });
}

// The window thread is blocked while the work runs and could not serve its queue, so boxes are
// held from before the start and shown here afterwards.
void NikonCamera::RunShowingBoxes(const std::function<void()>& work) {
    boxes_.Hold();
    thread_.RunAndWait(work);
    for (const MessageRequest& request : boxes_.Release()) {
        if (prompter_ != nullptr) prompter_->Show(request);
    }
}

// True means the shot was queued, not taken; a later failure reaches the host as ShotRefused. The
// folder is read here, on the window thread, and travels with the work.
bool NikonCamera::Shoot() {
    if (!ready_) return false;
    thread_.Run([this, folder = host_.CaptureState().CaptureFolder] {
        captureFolder_ = folder;
        EndShot(NikonCaptureAndFetch(true), true);
    });
    return true;
}

void NikonCamera::Poll() {
    // One poll waits at most: the ticks during a long transfer ask nothing more.
    if (!ready_ || pollWaiting_.exchange(true)) return;
    thread_.Run([this, folder = host_.CaptureState().CaptureFolder] {
        // Cleared at the start of the work, so a tick during a long poll can queue one more, but
        // not a third.
        pollWaiting_ = false;
        captureFolder_ = folder;
        PollNikon();
    });
}

void NikonCamera::EndShot(bool fetched, bool pressed) {
    // A std::function must be copyable, so the unique pointer becomes a shared one. The move also
    // empties photograph_ for the next shot.
    std::shared_ptr<const Photograph> photograph = std::move(photograph_);
    ToWindow([this, fetched, pressed, photograph] {
        // No photograph counts as stored, leaving `fetched` to decide. A fetched photograph that
        // cannot be written ends as a failure: ShotRefused after a press, capture allowed again
        // after a poll.
        const bool stored = photograph == nullptr || StorePhotograph(*photograph);
        if (fetched && stored) return;
        if (pressed) {
            host_.ShotRefused();
        } else {
            // A photograph that could not be fetched leaves the next shot possible.
            host_.AllowCapture(true);
        }
    });
}

void NikonCamera::CameraGone() {
    NikonSourceOpen = false;
    lost_ = true;
    ToWindow([this] {
        // Only a camera that was ready can be lost; a failed opening has its own message.
        if (host_.CaptureState().CameraReady) host_.CameraLost();
    });
}

void NikonCamera::ToWindow(std::function<void()> work) {
    // The pointer is weak because a shared one would keep alive_ going from inside the queue, and
    // the check could not fail.
    window_->Post([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        // A driver closed meanwhile takes its news with it.
        if (alive.lock() != nullptr) work();
    });
}

void NikonCamera::CloseRemovedObjects() {
    if (NikonModuleObject == nullptr || NikonModuleObject->object == nullptr) return;
    // Closing can free the node NikonSourceObject points to, so the source is looked up again and
    // becomes null if it went.
    client_.CloseGoneChildren(*NikonModuleObject);
    NikonSourceObject = MaidClient::FindChild(*NikonModuleObject, NikonSourceId);
}

// Each failure drops the node, so one that remains has been opened, has its capabilities read and
// its event procedure set. NikonOpen relies on this when it asks for capabilities.
bool NikonCamera::OpenModuleObject() {
    NikonModuleObject = client_.MakeNode(kModuleNodeId, nullptr);
    if (NikonModuleObject == nullptr) {
        Message("There is not enough memory.");
        return false;
    }
    if (client_.Call(nullptr, maid::kOpen, 0, maid::kObjectPtr, NikonModuleObject->object.get()) !=
        maid::kOk) {
        Message("Module object can't be opened.\n");
        NikonModuleObject.reset();
        return false;
    }
    if (!client_.ReadCapabilities(*NikonModuleObject)) {
        Message("Failed in enumeration of capabilities.");
        NikonModuleObject.reset();
        return false;
    }
    if (!client_.SetEventProc(*NikonModuleObject)) {
        Message("Failed in setting a call back function.");
        NikonModuleObject.reset();
        return false;
    }
    return true;
}

NikonCamera::Opening NikonCamera::NikonOpen() {
    // A failed opening can leave its module and nodes in place; they are closed here before the
    // next attempt.
    if (NikonModule != nullptr || NikonModuleObject != nullptr) NikonClose();
    Operation operation(*this);
    NikonSourceOpen = false;
    NikonImageReady = false;
    lost_ = false;
    NikonSourceId = 0;
    NikonSourceObject = nullptr;
    NikonItemObject = nullptr;
    NikonImageObject = nullptr;

    NikonModule = client_.LoadMaidModule(modulePath_);
    if (NikonModule == nullptr) return Opening::Failed;
    if (!OpenModuleObject()) return Opening::Failed;
    MaidNode& module = *NikonModuleObject;

    if (MaidClient::HasCapOperation(module, maid::kCapModuleMode, maid::kOpSet) &&
        !client_.SetCap(module.object.get(), maid::kCapModuleMode, maid::kUnsigned, ValueData(1))) {
        Message("Failed in setting kNkMAIDCapability_ModuleMode.");
        return Opening::Failed;
    }
    if (!client_.FirstChildId(module, NikonSourceId)) return Opening::NoCamera;
    NikonSourceObject = MaidClient::FindChild(module, NikonSourceId);
    if (NikonSourceObject == nullptr) {
        if (!client_.OpenChild(module, NikonSourceId)) {
            Message("Source object can't be opened.");
            return Opening::Failed;
        }
        NikonSourceObject = MaidClient::FindChild(module, NikonSourceId);
    }
    NikonSourceOpen = NikonSourceObject != nullptr;
    return NikonSourceOpen ? Opening::Ready : Opening::Failed;
}

// The two flags belong to the camera thread, so they are set there by queued work; ready_ belongs
// to the window and stops new shots at once.
void NikonCamera::Lost() {
    ready_ = false;
    thread_.Run([this] {
        NikonSourceOpen = false;
        lost_ = true;
    });
}

// Objects are closed while the module is still loaded, since closing calls into it. The raw
// pointers are cleared before the tree that owns their nodes goes.
void NikonCamera::NikonClose() {
    NikonSourceOpen = false;
    // A module that stopped answering is unloaded without closing its objects: every close
    // would wait for it in vain.
    if (NikonModuleObject != nullptr && NikonModuleObject->object != nullptr &&
        !client_.Unresponsive()) {
        client_.CloseChild(*NikonModuleObject, NikonSourceId);
        if (!client_.CloseModuleTree(*NikonModuleObject)) {
            Message("Module object can not be closed.\n");
        }
    }
    NikonSourceObject = nullptr;
    NikonItemObject = nullptr;
    NikonImageObject = nullptr;
    if (NikonModule != nullptr) {
        client_.UnloadModule();
        NikonModule = nullptr;
    }
    NikonModuleObject.reset();
}

void NikonCamera::PollNikon() {
    Operation operation(*this);
    if (!NikonSourceOpen) return;
    if (NikonModuleObject != nullptr && NikonModuleObject->object != nullptr) {
        client_.Call(NikonModuleObject->object.get(), maid::kAsync, 0, maid::kNull, nullptr);
    }
    if (NikonImageReady) {
        ToWindow([this] { host_.AllowCapture(false); });
        EndShot(NikonCaptureAndFetch(false), false);
    }
}

bool NikonCamera::NikonCaptureAndFetch(bool capture) {
    if (lost_) return false;
    Operation operation(*this);
    // DeliverData sets NikonSourceOpen again when a whole file has arrived; while it is false,
    // PollNikon asks the module nothing.
    NikonSourceOpen = false;
    NikonImageReady = false;
    MaidNode* source = NikonSourceObject;
    if (source == nullptr || MaidClient::IsGone(*source)) return false;

    if (capture) {
        if (MaidClient::FindCap(*source, maid::kCapCapture) == nullptr) return false;
        const int32_t started =
            client_.CallAndWait(source->object.get(), maid::kCapStart, maid::kCapCapture,
                                maid::kNull, nullptr, nikon_wait::kCaptureMs);
        client_.Call(source->object.get(), maid::kAsync, 0, maid::kNull, nullptr);
        if (!Accepted(started)) return false;
    }

    // The photograph appears as a new item of the source, within about ten seconds.
    uint32_t itemId = 0;
    // After a press the source is asked up to kItemWaits + 1 times with a sleep between; a poll
    // asks once, as its image should already be there. The source can go during a sleep, hence the
    // test on each turn.
    for (int waits = 0; !MaidClient::IsGone(*source); ++waits) {
        if (!client_.FirstChildId(*source, itemId, true)) break;
        if (itemId != 0 || !capture || waits == nikon_wait::kItemWaits) break;
        SleepFor(sleeper_, nikon_wait::kItemWaitMs);
    }
    if (itemId == 0 || MaidClient::IsGone(*source)) return false;

    NikonItemObject = MaidClient::FindChild(*source, itemId);
    if (NikonItemObject == nullptr) {
        if (!client_.OpenChild(*source, itemId)) {
            Message("Item object can't be opened");
            return false;
        }
        NikonItemObject = MaidClient::FindChild(*source, itemId);
    }
    const bool fetched = NikonItemObject != nullptr && FetchItem(*NikonItemObject);
    CloseTransferObjects(itemId);
    return fetched;
}

bool NikonCamera::FetchItem(MaidNode& item) {
    if (!MaidClient::HasCapOperation(item, maid::kCapDataTypes, maid::kOpGet)) return false;
    uint32_t kinds = 0;
    if (!client_.GetCap(item.object.get(), maid::kCapDataTypes, maid::kUnsignedPtr, &kinds)) {
        return false;
    }
    if ((kinds & (maid::kDataImage | maid::kDataThumbnail)) == 0) {
        Message("There is no Data object.\n0. Exit\n>");
    }
    // An item without an image, a thumbnail alone, brings no photograph: a failed shot.
    if ((kinds & maid::kDataImage) == 0) return false;
    if (MaidClient::IsGone(item)) return false;

    NikonImageObject = MaidClient::FindChild(item, kImageDataId);
    if (NikonImageObject == nullptr) {
        if (!client_.OpenChild(item, kImageDataId)) {
            Message("Image object can't be opened");
            return false;
        }
        NikonImageObject = MaidClient::FindChild(item, kImageDataId);
    }
    return NikonImageObject != nullptr && AcquireData(*NikonImageObject);
}

bool NikonCamera::AcquireData(MaidNode& data) {
    auto context = std::make_unique<DeliveryContext>();
    context->itemId = data.parent != nullptr ? data.parent->id : 0;
    context->sink = this;
    if (!MaidClient::HasCapOperation(data, maid::kCapDataProc, maid::kOpSet)) return false;
    // The module gets a bare pointer to the context; CallAndWait takes over its ownership below,
    // so it must not be released here.
    maid::CallbackRecord callback{DeliverDataProcedure(), context.get()};
    if (!client_.SetCap(data.object.get(), maid::kCapDataProc, maid::kCallbackPtr, &callback)) {
        return false;
    }
    // Reset before the start, because DeliverData sets it while the transfer runs.
    delivered_ = false;
    const int32_t started =
        client_.CallAndWait(data.object.get(), maid::kCapStart, maid::kCapAcquire, maid::kNull,
                            nullptr, nikon_wait::kTransferMs, std::move(context));
    if (!Accepted(started) || MaidClient::IsGone(data)) return false;
    // Taking the procedure back keeps the module from calling it with this transfer's context
    // later.
    const bool cleared =
        client_.SetCap(data.object.get(), maid::kCapDataProc, maid::kNull, nullptr);
    // A transfer that stored nothing is no photograph taken.
    return cleared && delivered_;
}

// Both nodes are looked up again by id rather than through the stored pointers, which may be stale
// after a transfer. The image is closed before the item that holds it.
void NikonCamera::CloseTransferObjects(uint32_t itemId) {
    // Objects the module removed meanwhile are closed once the capture has returned.
    MaidNode* source = NikonSourceObject;
    MaidNode* item = source != nullptr ? MaidClient::FindChild(*source, itemId) : nullptr;
    if (item != nullptr && !MaidClient::IsGone(*item)) {
        if (MaidNode* data = MaidClient::FindChild(*item, kImageDataId);
            data != nullptr && !data->gone) {
            client_.CloseChild(*item, kImageDataId);
        }
        client_.CloseChild(*source, itemId);
    }
    NikonItemObject = nullptr;
    NikonImageObject = nullptr;
}
