// A simulated Nikon camera module: one camera whose photographs come from a folder of JPEG
// files, reached through the module's one entry point. Asynchronous commands complete, and
// events arrive, within later calls of command 0, as a camera module's do.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "camera/nikon_maid_records.h"
#include "nikon_sim_control.h"
#include "nikon_sim_settings.h"
#include "sim_photos.h"

namespace {

using namespace maid;

// The general refusal: an unknown record, child id or capability gets it, and so does the
// completion of a transfer that has no data to send.
constexpr int32_t kFailed = -127;
// For objects that are still open on the client's side but were marked removed when the camera
// went away.
constexpr int32_t kNotConnected = -140;
constexpr uint32_t kSourceId = 0x100;
constexpr uint32_t kFirstItemId = 0x200;
constexpr uint32_t kImageId = 1;
constexpr uint32_t kThumbnailId = 2;
constexpr uint32_t kRowBytes = 1024;
constexpr uint32_t kOpStart = 1;

// The module's side of one object the client has opened. Each is held by unique_ptr in
// Module::objects, so its address stays put while that vector grows; the client's record keeps
// that address in moduleRef.
struct SimObject {
    // Taken from a counter that only goes up. Queued work and child objects refer to an object by
    // serial instead of by pointer, so a lookup after closing finds nothing rather than freed
    // memory.
    int serial = 0;
    // Also the depth in the object tree: Open gives a child its parent's type plus one.
    uint32_t type = 0;
    uint32_t id = 0;
    int parentSerial = 0;
    EventProc eventProc = nullptr;
    void* eventRef = nullptr;
    DataProc dataProc = nullptr;
    void* dataRef = nullptr;
    // Set by Unplug. The object stays in the list so that the client's record still resolves and
    // gets kNotConnected until it is closed.
    bool removed = false;
};

// A photograph on the camera, waiting to be transferred.
struct Photo {
    uint32_t id = 0;
    std::string path;
    // Bits of kDataImage and kDataThumbnail; ChildIds turns them into the data objects found below
    // the item.
    uint32_t kinds = 0;
};

struct Capability {
    uint32_t id;
    uint32_t type;
    uint32_t operations;
};

struct Module {
    Module() { InitialiseFromEnvironment(control); }

    NikonSimControl control{};
    std::vector<std::unique_ptr<SimObject>> objects;
    std::vector<Photo> photos;
    // First in, first out, and drained by RunAsync on the thread that calls command 0.
    // Completions, child events and transfer pieces share this one queue, so they reach the client
    // in the order they were queued.
    std::deque<std::function<void()>> tasks;
    // Starts at 1, which leaves a parentSerial of 0 to mean that there is no parent.
    int nextSerial = 1;
    uint32_t nextItemId = kFirstItemId;
    int turn = 0;
    // No function sets this back, so after an unplug the camera stays away for as long as this
    // state lives.
    bool unplugged = false;
};

// Built on the first call, which is also when the settings are read from the environment.
Module& State() {
    static Module module;
    return module;
}

SimObject* BySerial(int serial) {
    for (const auto& object : State().objects) {
        if (object->serial == serial) return object.get();
    }
    return nullptr;
}

// Compares moduleRef with the addresses of the open objects and does not follow it, so a record
// that matches none of them gives nullptr.
SimObject* ByRecord(const ObjectRecord* record) {
    if (record == nullptr) return nullptr;
    for (const auto& object : State().objects) {
        if (object.get() == record->moduleRef) return object.get();
    }
    return nullptr;
}

// Skips removed objects, unlike the lookups by serial and by record, which must still find them to
// report their state.
SimObject* ByTypeAndId(uint32_t type, uint32_t id) {
    for (const auto& object : State().objects) {
        if (object->type == type && object->id == id && !object->removed) return object.get();
    }
    return nullptr;
}

bool Attached() {
    return State().control.cameras > 0 && !State().unplugged;
}

Photo* FindPhoto(uint32_t id) {
    for (Photo& photo : State().photos) {
        if (photo.id == id) return &photo;
    }
    return nullptr;
}

// Works the list out afresh from the current photographs. The count, the array, the enumeration
// events and the check in Open all come from here, so they agree as long as no photograph is added
// or dropped in between. An item with both kinds gives {1, 2}; one with a thumbnail alone gives
// {2}.
std::vector<uint32_t> ChildIds(const SimObject& object) {
    std::vector<uint32_t> ids;
    if (object.removed) return ids;
    switch (object.type) {
        case kModule:
            if (Attached()) ids.push_back(kSourceId);
            break;
        case kSource:
            for (const Photo& photo : State().photos) ids.push_back(photo.id);
            break;
        case kItem:
            if (const Photo* photo = FindPhoto(object.id)) {
                if ((photo->kinds & kDataImage) != 0) ids.push_back(kImageId);
                if ((photo->kinds & kDataThumbnail) != 0) ids.push_back(kThumbnailId);
            }
            break;
        default:
            break;
    }
    return ids;
}

// This table is only what the client is told. SetCapability and GetCapability make their own
// checks without reading it, so a capability added or changed here must be changed there too.
std::vector<Capability> Capabilities(const SimObject& object) {
    // The object type with a fixed event procedure loses the set operation here, in step with the
    // refusal in SetCapability.
    const uint32_t eventOps =
        State().control.fixedEventProcType == object.type ? kOpGet : kOpGet | kOpSet;
    std::vector<Capability> caps{{kCapEventProc, kCallbackPtr, eventOps}};
    switch (object.type) {
        case kModule:
            caps.push_back({kCapChildren, kTypeEnum, kOpGet});
            caps.push_back({kCapModuleMode, kUnsigned, kOpGet | kOpSet});
            break;
        case kSource:
            caps.push_back({kCapChildren, kTypeEnum, kOpGet});
            caps.push_back({kCapCapture, kNull, kOpStart});
            break;
        case kItem:
            caps.push_back({kCapChildren, kTypeEnum, kOpGet});
            caps.push_back({kCapDataTypes, kUnsigned, kOpGet});
            break;
        case kDataObject:
            caps.push_back({kCapDataProc, kCallbackPtr, kOpSet});
            caps.push_back({kCapAcquire, kNull, kOpStart});
            break;
        default:
            break;
    }
    return caps;
}

// Puts work off to a command 0. A task should hold serials or shared data, not SimObject pointers,
// because objects may be closed before it runs.
void Later(std::function<void()> task) {
    State().tasks.push_back(std::move(task));
}

// Looks the object up at the moment of firing, so an event queued for an object that has since
// been closed, or has no event procedure, is dropped.
void Fire(int serial, uint32_t event, uint32_t data) {
    SimObject* object = BySerial(serial);
    if (object != nullptr && object->eventProc != nullptr) {
        object->eventProc(object->eventRef, event, data);
    }
}

// What is needed to report the end of one asynchronous command.
struct Completion {
    // The record, data and reference pointers are handed back just as they came, not copied, so
    // what they point to has to outlive the command until its completion arrives.
    ObjectRecord* object;
    uint32_t command;
    uint32_t param;
    uint32_t dataType;
    void* data;
    CompletionProc procedure;
    void* reference;

    void Queue(int32_t result) const {
        if (procedure == nullptr) return;
        // The task needs its own copy: the original can be a local of MAIDEntryPoint, gone by the
        // time the queue is drained.
        const Completion copy = *this;
        Later([copy, result] {
            copy.procedure(copy.object, copy.command, copy.param, copy.dataType, copy.data,
                           copy.reference, result);
        });
    }
};

// Marks all objects below the module first and tells the client afterwards, so an event procedure
// that calls back sees the whole camera gone. With item 0x200 open, the source hears of its
// removal before the module hears that source 0x100 went. Fire does reach a removed parent,
// because BySerial ignores the mark.
void Unplug() {
    Module& module = State();
    module.unplugged = true;
    // Drops pending completions as well as events and pieces, so commands in flight at this moment
    // are not completed.
    module.tasks.clear();
    module.photos.clear();
    struct Removal {
        int parentSerial;
        uint32_t id;
        uint32_t type;
    };
    // Holds copies, so a client that closes objects from within its event procedure cannot disturb
    // the loop that sends the events.
    std::vector<Removal> removals;
    for (const auto& object : module.objects) {
        if (object->type >= kSource && !object->removed) {
            object->removed = true;
            removals.push_back({object->parentSerial, object->id, object->type});
        }
    }
    // Deepest objects first, as a module reports a camera going away.
    std::sort(removals.begin(), removals.end(),
              [](const Removal& a, const Removal& b) { return a.type > b.type; });
    for (const Removal& removal : removals) {
        Fire(removal.parentSerial, kEventRemoveChild, removal.id);
    }
}

// Reached from the capture command through the queue, and directly from RunAsync for the camera's
// own button. Without an open source no event is sent, but the photograph is stored and shows up
// in a later enumeration.
void TakePhotograph() {
    Module& module = State();
    if (!Attached()) return;
    const uint32_t id = module.nextItemId++;
    const uint32_t kinds =
        module.control.thumbnailOnly != 0 ? kDataThumbnail : kDataImage | kDataThumbnail;
    // Just the path is kept; the file is read when the transfer starts.
    module.photos.push_back({id, SimPhotoPath(module.turn++), kinds});
    if (SimObject* source = ByTypeAndId(kSource, kSourceId)) {
        Fire(source->serial, kEventAddChild, id);
    }
}

// One transfer of a photograph to the data procedure of a data object.
struct Delivery {
    // The data object is looked up again for each piece, since the client may close it between two
    // pieces.
    int serial = 0;
    std::vector<uint8_t> bytes;
    // Counted in rows for image rows and in bytes for a file.
    uint32_t total = 0;
    uint32_t pieces = 1;
    bool rows = false;
    Completion completion{};
    // Points into the array set in the control block, which therefore has to stay valid until the
    // transfer ends.
    const NikonSimPiece* script = nullptr;
};

DataDescription Describe(const NikonSimPiece& piece) {
    DataDescription description{};
    description.kind = piece.kind;
    description.total = piece.total;
    description.pieceLength = piece.pieceLength;
    description.pieceRows = piece.pieceRows;
    description.bytesPerRow = piece.bytesPerRow;
    return description;
}

// A transfer that stands still, as over a bad cable, for 10 seconds or until the setting is
// taken away; a test lifts it from its own thread.
void StallTransfer(NikonSimControl& control) {
    // The field is a plain int in the shared struct, so both sides have to go through atomic_ref.
    // The wait blocks the thread that called command 0, and another thread can watch `stalling` to
    // learn that it has begun.
    std::atomic_ref<int> stall(control.stallTransfer);
    std::atomic_ref<int> stalling(control.stalling);
    stalling = 1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && stall != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stalling = 0;
}

// Sends one piece and queues the next, so a transfer advances by one piece per command 0. It ends
// with a queued completion when a piece is refused or the last one is sent.
void DeliverPiece(const std::shared_ptr<Delivery>& delivery, uint32_t piece) {
    Module& module = State();
    // The wait comes before the lookup, so the object is judged by its state after the stall.
    if (std::atomic_ref<int>(module.control.stallTransfer) != 0) StallTransfer(module.control);
    SimObject* data = BySerial(delivery->serial);
    if (data == nullptr || data->removed || data->dataProc == nullptr) return;
    if (delivery->script != nullptr) {
        const NikonSimPiece& scripted = delivery->script[piece];
        const DataDescription description = Describe(scripted);
        const int32_t result = data->dataProc(data->dataRef, &description, scripted.bytes);
        module.control.lastDeliveryResult = result;
        ++module.control.deliveredPieces;
        // The first result other than kOk ends the script and becomes the result of the acquire
        // command.
        if (result != kOk || piece + 1 >= delivery->pieces) {
            delivery->completion.Queue(result);
            return;
        }
        Later([delivery, piece] { DeliverPiece(delivery, piece + 1); });
        return;
    }
    const uint32_t unit = delivery->rows ? kRowBytes : 1;
    const uint32_t units = delivery->total;
    // Rounded up so that the pieces cover the total. 10 units in 4 pieces give 3 per piece: they
    // start at 0, 3, 6 and 9 and hold 3, 3, 3 and 1.
    const uint32_t perPiece = (units + delivery->pieces - 1) / delivery->pieces;
    // Clamped for the case of more pieces than units: 2 units in 4 pieces give counts of 1, 1, 0
    // and 0, and the empty pieces are still delivered.
    const uint32_t first = std::min(units, piece * perPiece);
    const bool last = piece + 1 >= delivery->pieces;
    uint32_t count = last ? units - first : std::min(perPiece, units - first);

    DataDescription description{};
    description.total = delivery->total;
    if (delivery->rows) {
        description.kind = kDataImage;
        description.pieceRows = count;
        description.bytesPerRow = kRowBytes;
    } else {
        // Only the piece's length grows, not the announced total. With 10 bytes in 4 pieces and an
        // overflow of 5, the last piece claims 6 bytes; StartAcquire has enlarged the buffer to
        // hold them.
        if (last) count += static_cast<uint32_t>(module.control.overflowBytes);
        description.kind = kDataFile | kDataImage;
        description.pieceLength = count;
    }
    const int32_t result =
        data->dataProc(data->dataRef, &description, delivery->bytes.data() + first * unit);
    module.control.lastDeliveryResult = result;
    ++module.control.deliveredPieces;
    // Called after the result and the piece count are updated, so the hook can read both from the
    // control block.
    if (module.control.afterPiece != nullptr) {
        module.control.afterPiece(static_cast<int>(piece + 1), module.control.afterPieceUser);
    }
    // Unplug empties the queue and the return skips the completion, so the client learns of the
    // loss from the removal events alone, even if this was the last piece.
    if (module.control.unplugAfterPiece == static_cast<int>(piece + 1)) {
        Unplug();
        return;
    }
    if (result != kOk || last) {
        delivery->completion.Queue(result);
        return;
    }
    Later([delivery, piece] { DeliverPiece(delivery, piece + 1); });
}

// Returns kOk even when there is nothing to send; the failure then arrives as the completion's
// result. On each path the completion is either queued here or carried by the delivery.
int32_t StartAcquire(SimObject& data, const Completion& completion) {
    Module& module = State();
    ++module.control.acquisitions;
    SimObject* item = BySerial(data.parentSerial);
    const Photo* photo = item != nullptr ? FindPhoto(item->id) : nullptr;
    auto delivery = std::make_shared<Delivery>();
    // Scripted pieces come before the failDownload test and replace the photograph's bytes, but
    // the item must still have a photograph.
    if (module.control.scriptedCount > 0 && module.control.scriptedPieces != nullptr &&
        photo != nullptr) {
        delivery->serial = data.serial;
        delivery->script = module.control.scriptedPieces;
        delivery->pieces = static_cast<uint32_t>(module.control.scriptedCount);
        delivery->completion = completion;
        Later([delivery] { DeliverPiece(delivery, 0); });
        return kOk;
    }
    // An empty photograph is delivered as it is: one piece that announces no byte.
    if (module.control.failDownload != 0 || photo == nullptr ||
        !ReadSimPhoto(photo->path, delivery->bytes)) {
        completion.Queue(kFailed);
        return kOk;
    }
    delivery->serial = data.serial;
    // At least one piece, because DeliverPiece divides by this number.
    delivery->pieces = static_cast<uint32_t>(std::max(1, module.control.pieces));
    delivery->rows = module.control.deliverRows != 0;
    delivery->completion = completion;
    const size_t size = delivery->bytes.size();
    if (delivery->rows) {
        // The file's bytes are cut into rows as they are, with the last row padded by zeros. 2500
        // bytes become 3 rows and a buffer of 3072 bytes.
        delivery->total = static_cast<uint32_t>((size + kRowBytes - 1) / kRowBytes);
        delivery->bytes.resize(size_t{delivery->total} * kRowBytes);
    } else {
        delivery->total = static_cast<uint32_t>(size);
        // Room for the bytes the last piece claims beyond the total.
        delivery->bytes.resize(size + static_cast<size_t>(module.control.overflowBytes));
    }
    Later([delivery] { DeliverPiece(delivery, 0); });
    return kOk;
}

// Command 0: carries out the requested actions, then drains the queue. An unplug comes before the
// shutter, so when both are set no photograph is taken.
int32_t RunAsync(ObjectRecord* record) {
    Module& module = State();
    if (module.control.unplugNow != 0) {
        module.control.unplugNow = 0;
        Unplug();
    }
    if (module.control.pressShutter != 0) {
        module.control.pressShutter = 0;
        TakePhotograph();
    }
    if (module.control.warmUpNow != 0) {
        module.control.warmUpNow = 0;
        // Open gives the module object the id 0, which is how it is found here.
        if (SimObject* object = ByTypeAndId(kModule, 0)) Fire(object->serial, kEventWarmingUp, 0);
    }
    // Only the work queued before this call; what it queues waits for the next one.
    for (size_t pending = module.tasks.size(); pending > 0 && !module.tasks.empty(); --pending) {
        // Taken off the queue before it runs, since a task may add to the queue or, through an
        // unplug, clear it. That is also why the loop checks for an empty queue besides counting.
        std::function<void()> task = std::move(module.tasks.front());
        module.tasks.pop_front();
        task();
    }
    // Looked up after the tasks, which may have removed or closed the object. A null or unknown
    // record still gets kOk, as the drain does not depend on it.
    const SimObject* object = ByRecord(record);
    return object != nullptr && object->removed ? kNotConnected : kOk;
}

// A null parent opens the module object itself; otherwise the child must be in the parent's
// current list. The client's record is filled in only on success.
int32_t Open(ObjectRecord* parentRecord, uint32_t id, void* data) {
    Module& module = State();
    auto* record = static_cast<ObjectRecord*>(data);
    if (record == nullptr) return kFailed;
    uint32_t type = kModule;
    int parentSerial = 0;
    if (parentRecord != nullptr) {
        SimObject* parent = ByRecord(parentRecord);
        if (parent == nullptr) return kFailed;
        if (parent->removed) return kNotConnected;
        const std::vector<uint32_t> ids = ChildIds(*parent);
        // Data objects have no children, so this also stops anything from being opened below them.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) return kFailed;
        type = parent->type + 1;
        if (type == module.control.refuseOpenType) return kFailed;
        parentSerial = parent->serial;
    }
    auto object = std::make_unique<SimObject>();
    object->serial = module.nextSerial++;
    object->type = type;
    object->id = parentRecord == nullptr ? 0 : id;
    object->parentSerial = parentSerial;
    record->type = type;
    record->id = object->id;
    // The module keeps ownership; the record just borrows the address, which moving the unique_ptr
    // into the list does not change.
    record->moduleRef = object.get();
    module.objects.push_back(std::move(object));
    return kOk;
}

// Removes an object together with everything opened below it, children first.
void Forget(int serial) {
    Module& module = State();
    for (size_t i = 0; i < module.objects.size();) {
        if (module.objects[i]->parentSerial == serial) {
            Forget(module.objects[i]->serial);
            // The recursive call has erased elements and shifted the rest, so the search starts
            // again from the beginning.
            i = 0;
            continue;
        }
        ++i;
    }
    std::erase_if(module.objects,
                  [serial](const auto& object) { return object->serial == serial; });
}

// Logs the type of the object named by the client, not of the descendants that Forget takes with
// it. After 64 entries closing works as before but is no longer logged.
int32_t Close(ObjectRecord* record) {
    Module& module = State();
    SimObject* object = ByRecord(record);
    if (object == nullptr) return kFailed;
    if (module.control.closedCount < 64) {
        module.control.closedTypes[module.control.closedCount++] = object->type;
    }
    // A transferred photograph leaves the camera's list once its item is closed.
    if (object->type == kItem) {
        const uint32_t id = object->id;
        // From here on ChildIds no longer lists the id, so the item cannot be opened again.
        std::erase_if(module.photos, [id](const Photo& photo) { return photo.id == id; });
    }
    // Nothing queued for the closed module may reach its client after it unloaded us.
    if (object->type == kModule) module.tasks.clear();
    Forget(object->serial);
    return kOk;
}

// The event procedure is handled before the general check for removal so that a client can still
// detach it, with kNull, from an object whose camera is gone. Attaching a new one there is
// refused.
int32_t SetCapability(SimObject& object, uint32_t capability, uint32_t dataType, void* data) {
    Module& module = State();
    if (capability == kCapEventProc) {
        // Counted before the outcome is known, so refused attempts and detaching count too.
        if (object.type <= kDataObject) ++module.control.eventProcSets[object.type];
        if (module.control.fixedEventProcType == object.type) return kFailed;
        if (dataType == kNull) {
            object.eventProc = nullptr;
            object.eventRef = nullptr;
            return kOk;
        }
        if (object.removed) return kNotConnected;
        if (dataType != kCallbackPtr || data == nullptr) return kFailed;
        const auto* callback = static_cast<const CallbackRecord*>(data);
        // The callback record is read now and not kept, but the procedure and whatever its
        // reference points to must stay valid until detached or the object is closed.
        object.eventProc = reinterpret_cast<EventProc>(callback->procedure);
        object.eventRef = callback->reference;
        return kOk;
    }
    if (object.removed) return kNotConnected;
    if (capability == kCapDataProc && object.type == kDataObject) {
        if (dataType == kNull) {
            object.dataProc = nullptr;
            object.dataRef = nullptr;
            return kOk;
        }
        if (dataType != kCallbackPtr || data == nullptr) return kFailed;
        const auto* callback = static_cast<const CallbackRecord*>(data);
        object.dataProc = reinterpret_cast<DataProc>(callback->procedure);
        object.dataRef = callback->reference;
        return kOk;
    }
    // Any mode is accepted and none is stored.
    if (capability == kCapModuleMode && object.type == kModule && dataType == kUnsigned) return kOk;
    return kFailed;
}

// Reading children takes two steps: this call gives the count and the element size, the client
// supplies the memory, and GetChildArray fills it.
int32_t GetCapability(const SimObject& object, uint32_t capability, uint32_t dataType, void* data) {
    if (object.removed) return kNotConnected;
    if (data == nullptr) return kFailed;
    if (capability == kCapChildren && dataType == kEnumPtr && object.type != kDataObject) {
        auto* record = static_cast<EnumRecord*>(data);
        record->elementType = kUnsigned;
        record->count = static_cast<uint32_t>(ChildIds(object).size());
        record->current = 0;
        record->defaultValue = 0;
        record->bytesPerElement = static_cast<uint16_t>(State().control.childElementBytes);
        return kOk;
    }
    if (capability == kCapDataTypes && dataType == kUnsignedPtr && object.type == kItem) {
        // An item whose photograph has left the list reports 0, meaning no kinds.
        const Photo* photo = FindPhoto(object.id);
        *static_cast<uint32_t*>(data) = photo != nullptr ? photo->kinds : 0;
        return kOk;
    }
    return kFailed;
}

int32_t GetChildArray(const SimObject& object, void* data) {
    if (object.removed) return kNotConnected;
    auto* record = static_cast<EnumRecord*>(data);
    if (record == nullptr || record->elements == nullptr) return kFailed;
    const std::vector<uint32_t> ids = ChildIds(object);
    const size_t bytes = static_cast<size_t>(State().control.childElementBytes);
    auto* elements = static_cast<uint8_t*>(record->elements);
    // Stops at the smaller of the client's count and the current list, as photographs may have
    // come or gone since the count was read.
    for (size_t i = 0; i < std::min<size_t>(record->count, ids.size()); ++i) {
        // The setting is the stride, but at most four bytes are copied. With 8 bytes per element,
        // the other four of each slot keep what the client had there.
        std::memcpy(elements + i * bytes, &ids[i], std::min(bytes, sizeof(uint32_t)));
    }
    return kOk;
}

// Command 0, open and close run before the record is looked up because they treat it in their own
// way: the first two accept a null one. `completionTaken` tells the caller that the command will
// queue its own completion.
int32_t Run(ObjectRecord* record, uint32_t command, uint32_t param, uint32_t dataType, void* data,
            const Completion& completion, bool& completionTaken) {
    Module& module = State();
    if (command == kAsync) return RunAsync(record);
    if (command == kOpen) return Open(record, param, data);
    if (command == kClose) return Close(record);
    SimObject* object = ByRecord(record);
    if (object == nullptr) return kFailed;
    switch (command) {
        case kCapCount:
            if (object->removed) return kNotConnected;
            if (data == nullptr) return kFailed;
            *static_cast<uint32_t*>(data) = static_cast<uint32_t>(Capabilities(*object).size());
            return kOk;
        case kCapInfo: {
            if (object->removed) return kNotConnected;
            // Counts down with each read: a setting of 2 turns away two reads and the third gets
            // the table.
            if (module.control.capabilityRetries > 0) {
                --module.control.capabilityRetries;
                return kCapsChanged;
            }
            auto* table = static_cast<CapabilityInfo*>(data);
            const std::vector<Capability> caps = Capabilities(*object);
            if (table == nullptr && param != 0) return kFailed;
            // Writes no more entries than the client made room for, even if the object has more
            // capabilities.
            for (size_t i = 0; i < std::min<size_t>(param, caps.size()); ++i) {
                table[i] = {};
                table[i].id = caps[i].id;
                table[i].type = caps[i].type;
                table[i].operations = caps[i].operations;
            }
            return kOk;
        }
        case kCapStart:
            if (object->removed) return kNotConnected;
            if (param == kCapCapture && object->type == kSource) {
                // Queued ahead of the completion that MAIDEntryPoint adds afterwards, so the new
                // item's event comes before the end of the capture command. With neverPhotograph
                // set, the completion still arrives.
                if (module.control.neverPhotograph == 0) Later(TakePhotograph);
                return kOk;
            }
            if (param == kCapAcquire && object->type == kDataObject) {
                // A transfer ends many calls later, so its completion must not be queued on
                // return; without this flag the client would get two.
                completionTaken = true;
                return StartAcquire(*object, completion);
            }
            return kFailed;
        case kCapSet:
            return SetCapability(*object, param, dataType, data);
        case kCapGet:
            return GetCapability(*object, param, dataType, data);
        case kCapGetArray:
            return param == kCapChildren ? GetChildArray(*object, data) : kFailed;
        case kEnumChildren: {
            if (object->removed) return kNotConnected;
            const int serial = object->serial;
            // The ids are fixed now and the events go out in a later command 0, ahead of this
            // command's own completion.
            for (uint32_t id : ChildIds(*object)) {
                Later([serial, id] { Fire(serial, kEventAddChild, id); });
            }
            return kOk;
        }
        default:
            return kFailed;
    }
}

}  // namespace

// Counts the call, applies the stall setting, runs the command and queues its completion. The
// return value says whether the command was accepted; the completion procedure is called from a
// later command 0, not from within this call.
extern "C" __attribute__((visibility("default"))) int32_t MAIDEntryPoint(
    ObjectRecord* object, uint32_t command, uint32_t param, uint32_t dataType, void* data,
    CompletionProc completion, void* completionRef) {
    Module& module = State();
    if (command < 16) ++module.control.commandCalls[command];
    const NikonSimControl& control = module.control;
    // A stalled command is counted but not run, and it returns kOk with no completion to follow. A
    // stalledParam of 0 matches any parameter.
    if (control.stalledCommand != 0 && command == control.stalledCommand &&
        (control.stalledParam == 0 || param == control.stalledParam)) {
        return kOk;
    }
    const Completion done{object, command, param, dataType, data, completion, completionRef};
    bool completionTaken = false;
    const int32_t result = Run(object, command, param, dataType, data, done, completionTaken);
    // Commands that finish at once are completed through the queue too. A refused command gets a
    // completion carrying its error unless noCompletionOnFailure is set.
    if (!completionTaken && (result == kOk || control.noCompletionOnFailure == 0)) {
        done.Queue(result);
    }
    return result;
}

// Hands out the live settings, not a copy, so a change counts from the next time the module reads
// the field.
extern "C" __attribute__((visibility("default"))) NikonSimControl* VextronaNikonSimControl() {
    return &State().control;
}
