// A simulated Canon camera behind the SDK's entry points. Everything runs on the caller's
// thread: a take-picture command or a control call queues an event, and the host's
// dispatch call delivers the queued events to the registered handlers.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "camera/canon_sdk.h"
#include "canon_sim_control.h"
#include "sim_photos.h"

// Keeps the whole state of the pretended SDK in one global Simulator, which the entry points log
// to, check and change. A host initializes, lists cameras, takes a child as its camera, sets
// handlers and opens a session before it sends commands. A photograph becomes an item reference in
// the event queue; dispatch passes it to the object handler, which can read its size, download it
// into a file stream and release it. The vxcanon_sim_ functions change the same state from
// outside, to inject failures, shutter presses and unplugging, or to read back the call log and
// counts.
#define VX_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr CanonError kInternalError = 0x02;
constexpr CanonError kNotInitialised = 0x07;
constexpr CanonError kInvalidHandle = 0x61;
constexpr CanonError kDeviceNotFound = 0x80;
constexpr CanonError kDeviceBusy = 0x81;
constexpr CanonError kFileWriteError = 0x28;
constexpr CanonError kSessionNotOpen = 0xC4;

// The longest a stalled download stands still.
constexpr std::chrono::seconds kStall{10};

enum class Kind { kList, kCamera, kItem, kStream };

// One struct serves all four kinds of handle, and the CanonRef a host holds is its address. Fields
// that belong to another kind keep their defaults, which is why release can test `file` on any of
// them.
struct Ref {
    Kind kind;
    uint32_t count = 0;    // list: cameras listed
    std::string bytes;     // item: the photograph
    FILE* file = nullptr;  // stream
};

// `state` picks the handler: true goes to the state handler and carries no item, false goes to the
// object handler. The item pointer does not own the reference; that stays in the simulator's
// `live` set until it is released.
struct Event {
    bool state;
    uint32_t id;
    Ref* item;
};

// Only the exact text "1" switches a flag on; "true" or "yes" counts as off.
bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

struct Simulator {
    Simulator() {
        const char* cameraCount = std::getenv("VEXTRONA_SIM_CAMERAS");
        cameras = cameraCount != nullptr ? std::atoi(cameraCount) : 1;
        rejectShot = EnvironmentFlag("VEXTRONA_SIM_REJECT_SHOT");
        failDownload = EnvironmentFlag("VEXTRONA_SIM_FAIL_DOWNLOAD");
        neverProduce = EnvironmentFlag("VEXTRONA_SIM_NO_PHOTO");
        // The two stall flags are static and outlive a Simulator, so they are written here even
        // when off. Otherwise a stall set before a reset would carry over into the next simulator.
        stallDownload = EnvironmentFlag("VEXTRONA_SIM_STALL_DOWNLOAD");
        stalling = false;
    }
    // Closes and frees whatever the host never released, so a reset leaves no open stream files
    // behind.
    ~Simulator() {
        for (Ref* ref : live) {
            if (ref->file != nullptr) std::fclose(ref->file);
            delete ref;
        }
    }

    Ref* Make(Kind kind) {
        Ref* ref = new Ref{kind, 0, {}, nullptr};
        live.insert(ref);
        return ref;
    }
    // The set is searched by address before `kind` is read, so a released or foreign pointer is
    // refused without being dereferenced. Keep that order. A live reference of the wrong kind is
    // refused too.
    bool Live(CanonRef ref, Kind kind) const {
        auto* typed = static_cast<Ref*>(ref);
        return live.count(typed) != 0 && typed->kind == kind;
    }
    void Log(const std::string& call) { calls += call + "\n"; }
    // The item counts as a live reference from this moment, before any handler has seen it.
    void QueuePhotograph() {
        Ref* item = Make(Kind::kItem);
        item->bytes = photos.Next();
        events.push_back({false, canon::kObjectTransferRequest, item});
    }

    // A test lifts a stall from its own thread while the download waits on the host's.
    static inline std::atomic<bool> stallDownload = false;
    static inline std::atomic<bool> stalling = false;
    int cameras = 1;
    bool rejectShot = false;
    bool failDownload = false;
    bool neverProduce = false;
    uint32_t failingProperty = 0;
    bool failCapacity = false;
    bool initialised = false;
    bool sessionOpen = false;
    bool unplugged = false;
    CanonObjectHandler objectHandler = nullptr;
    void* objectContext = nullptr;
    CanonStateHandler stateHandler = nullptr;
    void* stateContext = nullptr;
    std::set<Ref*> live;
    std::deque<Event> events;
    std::string calls;
    SimPhotos photos;
};

std::unique_ptr<Simulator> sim = std::make_unique<Simulator>();

// Upper-case digits without padding, so 255 gives 0xFF. The longest result, 0xFFFFFFFF, takes 11
// bytes with its terminator and fits the buffer.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Unplugging leaves camera references live but makes this false. Calls that need the device test
// this; calls that only need a valid handle test Live alone.
bool CameraReachable(CanonRef camera) {
    return sim->Live(camera, Kind::kCamera) && !sim->unplugged;
}

// A transfer that stands still, as over a bad cable, until its time is up or the stall is
// lifted.
void Stall() {
    // Raised before the wait and lowered after it, so another thread can poll vxcanon_sim_stalling
    // to learn that the download has really reached the stall before lifting it.
    sim->stalling = true;
    const auto end = std::chrono::steady_clock::now() + kStall;
    while (std::chrono::steady_clock::now() < end && sim->stallDownload) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sim->stalling = false;
}

}  // namespace

VX_EXPORT CanonError vxcanon_initialize() {
    // Entry points log before they check anything, so the record also shows calls that were
    // refused.
    sim->Log("initialize");
    sim->initialised = true;
    return kCanonOk;
}

// Dropping the handlers keeps later events from reaching a host that has shut down. Queued events
// and live references stay; a photograph still queued is released at the next dispatch.
VX_EXPORT CanonError vxcanon_terminate() {
    sim->Log("terminate");
    sim->initialised = false;
    sim->objectHandler = nullptr;
    sim->stateHandler = nullptr;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_release(CanonRef ref) {
    auto* typed = static_cast<Ref*>(ref);
    if (sim->live.count(typed) == 0) {
        sim->Log("release unknown");
        return kInvalidHandle;
    }
    // Indexed by the value of Kind, so the names must stay in the order of that enum.
    static const char* const kNames[] = {"list", "camera", "item", "stream"};
    sim->Log(std::string("release ") + kNames[static_cast<int>(typed->kind)]);
    if (typed->file != nullptr) std::fclose(typed->file);
    sim->live.erase(typed);
    delete typed;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_camera_list(CanonRef* list) {
    sim->Log("camera_list");
    if (!sim->initialised) return kNotInitialised;
    Ref* ref = sim->Make(Kind::kList);
    // The count is fixed when the list is made. Changing the number of cameras or unplugging later
    // shows only in a new list.
    ref->count = sim->unplugged ? 0 : static_cast<uint32_t>(sim->cameras);
    *list = ref;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_child_count(CanonRef list, uint32_t* count) {
    sim->Log("child_count");
    if (!sim->Live(list, Kind::kList)) return kInvalidHandle;
    *count = static_cast<Ref*>(list)->count;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_child_at(CanonRef list, int32_t index, CanonRef* child) {
    sim->Log("child_at " + std::to_string(index));
    // The handle is checked first because the count is read through it. With two cameras listed,
    // indexes 0 and 1 pass and 2 is refused.
    if (!sim->Live(list, Kind::kList) || index < 0 ||
        static_cast<uint32_t>(index) >= static_cast<Ref*>(list)->count) {
        return kInvalidHandle;
    }
    *child = sim->Make(Kind::kCamera);
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_set_object_handler(CanonRef camera, uint32_t events,
                                                CanonObjectHandler handler, void* context) {
    sim->Log("object_handler " + Hex(events));
    if (!sim->Live(camera, Kind::kCamera)) return kInvalidHandle;
    // There is one handler and one context for the whole simulator, not one per camera reference,
    // so a later registration replaces the earlier. The event mask is only logged and filters
    // nothing.
    sim->objectHandler = handler;
    sim->objectContext = context;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_set_state_handler(CanonRef camera, uint32_t events,
                                               CanonStateHandler handler, void* context) {
    sim->Log("state_handler " + Hex(events));
    if (!sim->Live(camera, Kind::kCamera)) return kInvalidHandle;
    sim->stateHandler = handler;
    sim->stateContext = context;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_open_session(CanonRef camera) {
    sim->Log("open_session");
    if (!CameraReachable(camera)) return kDeviceNotFound;
    sim->sessionOpen = true;
    return kCanonOk;
}

// Needs a live handle but not a reachable camera, so a host can still close its session after the
// camera was unplugged.
VX_EXPORT CanonError vxcanon_close_session(CanonRef camera) {
    sim->Log("close_session");
    if (!sim->Live(camera, Kind::kCamera)) return kInvalidHandle;
    sim->sessionOpen = false;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_set_property(CanonRef camera, uint32_t property, int32_t parameter,
                                          uint32_t size, const void* data) {
    uint32_t value = 0;
    // The value is read only when it is exactly four bytes; any other size, or null data, is
    // logged as 0x0. The copy makes no demand on the alignment of `data`.
    if (size == sizeof value && data != nullptr) std::memcpy(&value, data, sizeof value);
    sim->Log("set_property " + Hex(property) + " " + std::to_string(parameter) + " " +
             std::to_string(size) + " " + Hex(value));
    if (!CameraReachable(camera)) return kDeviceNotFound;
    if (!sim->sessionOpen) return kSessionNotOpen;
    return property == sim->failingProperty ? kInternalError : kCanonOk;
}

VX_EXPORT CanonError vxcanon_send_status_command(CanonRef camera, uint32_t command,
                                                 int32_t parameter) {
    sim->Log("status " + std::to_string(command) + " " + std::to_string(parameter));
    if (!CameraReachable(camera)) return kDeviceNotFound;
    return sim->sessionOpen ? kCanonOk : kSessionNotOpen;
}

VX_EXPORT CanonError vxcanon_set_capacity(CanonRef camera, CanonCapacity capacity) {
    sim->Log("capacity " + std::to_string(capacity.freeUnits) + " " +
             std::to_string(capacity.bytesPerUnit) + " " + std::to_string(capacity.reset));
    if (!CameraReachable(camera)) return kDeviceNotFound;
    // Tested before the session, so with this switch on a closed session also reports the internal
    // error.
    if (sim->failCapacity) return kInternalError;
    return sim->sessionOpen ? kCanonOk : kSessionNotOpen;
}

VX_EXPORT CanonError vxcanon_send_command(CanonRef camera, uint32_t command, int32_t parameter) {
    sim->Log("command " + std::to_string(command) + " " + std::to_string(parameter));
    if (!CameraReachable(camera)) return kDeviceNotFound;
    if (!sim->sessionOpen) return kSessionNotOpen;
    if (command != canon::kCommandTakePicture || sim->rejectShot) return kDeviceBusy;
    // When no photograph is to be produced the command still succeeds, and the host waits for an
    // event that does not come.
    if (!sim->neverProduce) sim->QueuePhotograph();
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_item_info(CanonRef item, CanonItemInfo* info) {
    sim->Log("item_info");
    if (!sim->Live(item, Kind::kItem)) return kInvalidHandle;
    *info = CanonItemInfo{};
    info->size = static_cast<uint32_t>(static_cast<Ref*>(item)->bytes.size());
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_create_file_stream(const char* path, uint32_t disposition,
                                                uint32_t access, CanonRef* stream) {
    sim->Log("create_stream " + std::to_string(disposition) + " " + std::to_string(access));
    // An existing file is emptied, whatever disposition was passed; disposition and access are
    // only logged. Opening comes before Make so that a failure leaves no live reference.
    FILE* file = std::fopen(path, "w+b");
    if (file == nullptr) return kFileWriteError;
    Ref* ref = sim->Make(Kind::kStream);
    ref->file = file;
    *stream = ref;
    return kCanonOk;
}

VX_EXPORT CanonError vxcanon_download(CanonRef item, uint32_t size, CanonRef stream) {
    sim->Log("download " + std::to_string(size));
    if (!sim->Live(item, Kind::kItem) || !sim->Live(stream, Kind::kStream)) return kInvalidHandle;
    const std::string& bytes = static_cast<Ref*>(item)->bytes;
    FILE* file = static_cast<Ref*>(stream)->file;
    // Never more than the photograph holds: asking for 5000 bytes of a 3000-byte item sends 3000.
    // With a failing download that becomes 1500.
    const size_t wanted = std::min<size_t>(size, bytes.size());
    if (sim->stallDownload) Stall();
    // A failing transfer breaks off half-way, leaving a partial file behind.
    const size_t sent = sim->failDownload ? wanted / 2 : wanted;
    // Flushing puts the bytes in the file now, so the host can read it by path before it releases
    // the stream. A write error is reported ahead of the simulated failure.
    if (std::fwrite(bytes.data(), 1, sent, file) != sent || std::fflush(file) != 0) {
        return kFileWriteError;
    }
    return sim->failDownload ? kDeviceNotFound : kCanonOk;
}

VX_EXPORT CanonError vxcanon_download_complete(CanonRef item) {
    sim->Log("download_complete");
    return sim->Live(item, Kind::kItem) ? kCanonOk : kInvalidHandle;
}

VX_EXPORT void vxcanon_dispatch_events() {
    // A handler may queue more events or call back into the SDK; each is taken off first.
    while (!sim->events.empty()) {
        // Copied, not referenced, because pop_front destroys the queued element before the handler
        // runs.
        const Event event = sim->events.front();
        sim->events.pop_front();
        if (event.state) {
            if (sim->stateHandler != nullptr) {
                sim->stateHandler(event.id, 0, sim->stateContext);
            }
        } else if (sim->objectHandler != nullptr) {
            // From here the handler is responsible for releasing the item; until it does, the item
            // counts in vxcanon_sim_live_refs.
            sim->objectHandler(event.id, event.item, sim->objectContext);
        } else {
            // With no handler nobody else would release the item. Going through the entry point
            // also records "release item" in the call log.
            vxcanon_release(event.item);
        }
    }
}

VX_EXPORT void vxcanon_sim_reset() {
    sim = std::make_unique<Simulator>();
}

VX_EXPORT void vxcanon_sim_set_cameras(int count) {
    sim->cameras = count;
    // Plugging in again makes camera references from before the unplugging reachable once more,
    // but the session stays closed until it is opened anew.
    sim->unplugged = false;
}

VX_EXPORT void vxcanon_sim_reject_take_picture(int reject) {
    sim->rejectShot = reject != 0;
}

VX_EXPORT void vxcanon_sim_fail_download(int fail) {
    sim->failDownload = fail != 0;
}

VX_EXPORT void vxcanon_sim_stall_download(int stall) {
    sim->stallDownload = stall != 0;
}

VX_EXPORT int vxcanon_sim_stalling() {
    return sim->stalling ? 1 : 0;
}

VX_EXPORT void vxcanon_sim_never_produce(int never) {
    sim->neverProduce = never != 0;
}

VX_EXPORT void vxcanon_sim_fail_property(uint32_t property) {
    sim->failingProperty = property;
}

VX_EXPORT void vxcanon_sim_fail_capacity(int fail) {
    sim->failCapacity = fail != 0;
}

VX_EXPORT void vxcanon_sim_press_shutter() {
    // Goes straight to the queue, so it works without a session and ignores the settings that
    // refuse a shot or produce no photograph.
    sim->QueuePhotograph();
}

VX_EXPORT void vxcanon_sim_announce_event(uint32_t event) {
    // The item has no bytes, so its item info reports a size of 0.
    sim->events.push_back({false, event, sim->Make(Kind::kItem)});
}

VX_EXPORT void vxcanon_sim_unplug() {
    sim->unplugged = true;
    // The session ends at once, while the host hears of it only at the next dispatch. Calls made
    // in between already fail with device not found.
    sim->sessionOpen = false;
    sim->events.push_back({true, canon::kStateShutDown, nullptr});
}

VX_EXPORT int vxcanon_sim_pending_events() {
    return static_cast<int>(sim->events.size());
}

VX_EXPORT int vxcanon_sim_live_refs() {
    return static_cast<int>(sim->live.size());
}

VX_EXPORT size_t vxcanon_sim_calls(char* buffer, size_t capacity) {
    // With capacity 0 the buffer is not touched, so a caller can ask for the length first and then
    // pass that length plus one. With "initialize" and its newline logged, a capacity of 5 yields
    // "init" and returns 11.
    if (capacity > 0) {
        const size_t copied = std::min(capacity - 1, sim->calls.size());
        std::memcpy(buffer, sim->calls.data(), copied);
        buffer[copied] = '\0';
    }
    return sim->calls.size();
}
