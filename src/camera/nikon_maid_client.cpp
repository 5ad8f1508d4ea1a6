/*
 * Wraps the module's single entry point: it loads the library, sends commands, waits for their
 * completion and keeps the tree of opened objects. CallAndWait registers a completion reference,
 * then polls the module until CompletionProc has counted the command as done. The capability and
 * child helpers build on it, while EventProcedure passes the module's events to the owner's
 * handlers. A wait that runs out marks the module unresponsive, after which commands are refused
 * until UnloadModule. Nodes are owned by their parents and their addresses are handed to the
 * module, so callbacks are withdrawn before a node is closed.
 */
#include "camera/nikon_maid_client.h"

#include <algorithm>
#include <new>
#include <utility>

#include "ports/prompter.h"
#include "ports/sleeper.h"

namespace {

// Larger tables than these are not what a camera module answers; they are refused before
// anything is allocated for them.
constexpr uint32_t kMaxCapabilities = 4096;
// Bounds the id list in FirstChildId: 65536 ids of four bytes take at most 256 KiB.
constexpr uint32_t kMaxChildren = 65536;

bool Accepted(int32_t result) {
    return result == maid::kOk || result == maid::kPending;
}

// The module calls this with the context that was registered as the callback's reference.
int32_t DataProcedure(void* reference, const void* description, const void* data) {
    auto* context = static_cast<DeliveryContext*>(reference);
    if (context == nullptr || context->sink == nullptr || description == nullptr) {
        return maid::kDataNotStored;
    }
    maid::DataDescription copy;
    // Copied byte by byte, so the module's pointer needs no particular alignment.
    std::copy_n(static_cast<const uint8_t*>(description), sizeof copy,
                reinterpret_cast<uint8_t*>(&copy));
    return context->sink->DeliverData(*context, copy, static_cast<const uint8_t*>(data));
}

}  // namespace

// The cast only fits the general callback type; the module must call it with the three parameters
// of DataProcedure.
maid::Procedure DeliverDataProcedure() {
    return reinterpret_cast<maid::Procedure>(&DataProcedure);
}

MaidClient::MaidClient(Prompter* prompter, Sleeper* sleeper, MaidEvents& events)
    : prompter_(prompter), sleeper_(sleeper), events_(events) {}

MaidClient::~MaidClient() {
    UnloadModule();
}

void MaidClient::Message(std::string_view text) const {
    if (prompter_ != nullptr) prompter_->Show({.id = 0, .text = std::string(text)});
}

// The previous module is unloaded first, even if the new one then fails to load.
void* MaidClient::LoadMaidModule(const std::string& path) {
    UnloadModule();
    SharedLibrary library;
    if (!library.Load(path)) {
        Message("\"" + path + "\" cannot be opened.\n");
        return nullptr;
    }
    void* entry = library.Symbol(maid::kEntryPointName);
    if (entry == nullptr) {
        Message("MAIDEntryPoint cannot be found.\n");
        return nullptr;
    }
    // Kept only after the entry point was found. Until then the library is local and is released
    // on return, and entry_ stays null, so commands answer kMaidNoAnswer.
    library_ = std::move(library);
    entry_ = reinterpret_cast<maid::EntryPoint>(entry);
    return library_.Handle();
}

void MaidClient::UnloadModule() {
    library_ = SharedLibrary();
    entry_ = nullptr;
    // The mark belongs to the module just unloaded; the next one starts without it.
    unresponsive_ = false;
    // The module is gone, so nothing can complete these any more.
    outstanding_.clear();
}

// Sends a command without a completion callback, so the caller learns only the immediate result.
int32_t MaidClient::Call(maid::ObjectRecord* object, uint32_t command, uint32_t param,
                         uint32_t dataType, void* data) {
    if (entry_ == nullptr || unresponsive_) return kMaidNoAnswer;
    return entry_(object, command, param, dataType, data, nullptr, nullptr);
}

// Returns the immediate result once the command has completed, or kMaidNoAnswer if the limit
// passes. The delivery context lives as long as the completion reference, which may end before
// this returns.
int32_t MaidClient::CallAndWait(maid::ObjectRecord* object, uint32_t command, uint32_t param,
                                uint32_t dataType, void* data, int limitMs,
                                std::unique_ptr<DeliveryContext> delivery) {
    if (entry_ == nullptr || unresponsive_) return kMaidNoAnswer;
    auto reference = std::make_unique<CompletionRef>();
    reference->client = this;
    reference->counter = std::make_shared<int32_t>(0);
    reference->delivery = std::move(delivery);
    // A share of its own, because completion frees the reference and the count must still be
    // readable afterwards.
    const std::shared_ptr<int32_t> counter = reference->counter;
    CompletionRef* handed = reference.get();
    // Stored before the call, since the module may complete the command before the entry point
    // returns.
    outstanding_.push_back(std::move(reference));
    const int32_t result =
        entry_(object, command, param, dataType, data, &MaidClient::CompletionProc, handed);
    // A command refused at once has nothing to complete; its reference waits for the module
    // to give it back, or for the unloading.
    if (!Accepted(result)) return result;
    if (!WaitForCompletion(object, *counter, limitMs)) {
        // From here on commands are refused without reaching the module, so one timeout is not
        // followed by another for each later command.
        unresponsive_ = true;
        return kMaidNoAnswer;
    }
    return result;
}

// Gives the module turns with kAsync and sleeps between them. Only the sleeps count towards the
// limit: polls of 50 ms with a limit of 200 allow four rounds, and the fifth check gives up.
bool MaidClient::WaitForCompletion(maid::ObjectRecord* object, const int32_t& counter,
                                   int limitMs) {
    for (int waited = 0; counter < 1 && entry_ != nullptr; waited += nikon_wait::kPollMs) {
        if (waited >= limitMs) return false;
        const int32_t result =
            entry_(object, maid::kAsync, 0, maid::kNull, nullptr, nullptr, nullptr);
        // Sleeping once the command completed would only delay the photograph.
        if (counter >= 1 || !Accepted(result)) return true;
        SleepFor(sleeper_, nikon_wait::kPollMs);
    }
    return true;
}

void MaidClient::CompletionProc(maid::ObjectRecord* /*object*/, uint32_t /*command*/,
                                uint32_t /*param*/, uint32_t /*dataType*/, void* /*data*/,
                                void* reference, int32_t result) {
    auto* completion = static_cast<CompletionRef*>(reference);
    if (completion == nullptr || completion->client == nullptr) return;
    completion->result = result;
    // Counted before Complete, which destroys the reference; nothing may touch it after that call.
    ++*completion->counter;
    // Freeing the reference frees the delivery context and its buffer with it.
    completion->client->Complete(completion);
}

// Searches by address, and a reference that is not in the list is left alone.
void MaidClient::Complete(CompletionRef* reference) {
    const auto it = std::find_if(outstanding_.begin(), outstanding_.end(),
                                 [reference](const auto& held) { return held.get() == reference; });
    if (it != outstanding_.end()) outstanding_.erase(it);
}

// Asks for the number of capabilities, then for a table of that size. If the module says the set
// changed at either step, both are repeated, as the old count may no longer fit. After a failure
// the node has no capabilities, so HasCapOperation then answers false for it.
bool MaidClient::ReadCapabilities(MaidNode& node) {
    int32_t result = maid::kOk;
    for (;;) {
        uint32_t count = 0;
        result = CallAndWait(node.object.get(), maid::kCapCount, 0, maid::kUnsignedPtr, &count);
        if (result == maid::kCapsChanged) continue;
        if (!Accepted(result)) break;
        // A pending count has arrived by the end of the wait: the table is read either way,
        // so a count never stands without its table.
        if (count > kMaxCapabilities) {
            result = -1;
            break;
        }
        std::vector<maid::CapabilityInfo> table(count);
        result =
            CallAndWait(node.object.get(), maid::kCapInfo, count, maid::kCapInfoPtr, table.data());
        if (result == maid::kCapsChanged) continue;
        if (Accepted(result)) node.capabilities = std::move(table);
        break;
    }
    if (!Accepted(result)) node.capabilities.clear();
    return Accepted(result);
}

const maid::CapabilityInfo* MaidClient::FindCap(const MaidNode& node, uint32_t id) {
    for (const maid::CapabilityInfo& info : node.capabilities) {
        if (info.id == id) return &info;
    }
    return nullptr;
}

// True if the capability exists and allows at least one of the operations in the mask.
bool MaidClient::HasCapOperation(const MaidNode& node, uint32_t id, uint32_t mask) {
    const maid::CapabilityInfo* info = FindCap(node, id);
    return info != nullptr && (info->operations & mask) != 0;
}

// Only kOk counts as success here, which is stricter than the test in ReadCapabilities.
bool MaidClient::GetCap(maid::ObjectRecord* object, uint32_t id, uint32_t dataType, void* data) {
    return CallAndWait(object, maid::kCapGet, id, dataType, data) == maid::kOk;
}

bool MaidClient::SetCap(maid::ObjectRecord* object, uint32_t id, uint32_t dataType, void* data) {
    return CallAndWait(object, maid::kCapSet, id, dataType, data) == maid::kOk;
}

bool MaidClient::GetCapArray(maid::ObjectRecord* object, uint32_t id, uint32_t dataType,
                             maid::EnumRecord* record) {
    return CallAndWait(object, maid::kCapGetArray, id, dataType, record) == maid::kOk;
}

bool MaidClient::EnumerateChildren(maid::ObjectRecord* object) {
    return CallAndWait(object, maid::kEnumChildren, 0, maid::kNull, nullptr) == maid::kOk;
}

// Reads the list in two steps: the first call tells the number and size of the elements, the
// second fills the array supplied here. An empty list returns acceptNone and leaves id untouched,
// so a caller that accepts it must set id beforehand.
bool MaidClient::FirstChildId(MaidNode& node, uint32_t& id, bool acceptNone) {
    const maid::CapabilityInfo* info = FindCap(node, maid::kCapChildren);
    if (info == nullptr || info->type != maid::kTypeEnum ||
        (info->operations & maid::kOpGet) == 0) {
        return false;
    }
    maid::EnumRecord record{};
    if (!GetCap(node.object.get(), maid::kCapChildren, maid::kEnumPtr, &record)) return false;
    if (record.bytesPerElement != sizeof(uint32_t)) return false;
    if (record.count == 0) return acceptNone;
    if (record.count > kMaxChildren) return false;
    std::vector<uint32_t> elements(record.count);
    // The array belongs to this function, so the record must not outlive it.
    record.elements = elements.data();
    if (!GetCapArray(node.object.get(), maid::kCapChildren, maid::kEnumPtr, &record)) return false;
    id = elements.front();
    return true;
}

// The node owns its object record, and the record points back to the node. Returns null if either
// allocation fails.
std::unique_ptr<MaidNode> MaidClient::MakeNode(uint32_t id, MaidNode* parent) {
    std::unique_ptr<MaidNode> node(new (std::nothrow) MaidNode);
    if (node == nullptr) return nullptr;
    node->object.reset(new (std::nothrow) maid::ObjectRecord{});
    if (node->object == nullptr) return nullptr;
    node->id = id;
    node->parent = parent;
    node->client = this;
    node->object->clientRef = node.get();
    return node;
}

bool MaidClient::OpenChild(MaidNode& parent, uint32_t id) {
    std::unique_ptr<MaidNode> child = MakeNode(id, &parent);
    if (child == nullptr) {
        Message("There is not enough memory");
        return false;
    }
    // The node joins the tree only after the module has opened the object; on failure it is simply
    // freed.
    if (Call(parent.object.get(), maid::kOpen, id, maid::kObjectPtr, child->object.get()) !=
        maid::kOk) {
        Message("Failed in Opening an object.");
        return false;
    }
    // The reference stays good even if events add more children meanwhile, because the list holds
    // pointers and growing it does not move the nodes.
    MaidNode& opened = *child;
    parent.children.push_back(std::move(child));
    // The capabilities come first, since SetEventProc consults them. Neither result is checked:
    // the child counts as opened once the module has accepted it.
    ReadCapabilities(opened);
    SetEventProc(opened);
    return true;
}

MaidNode* MaidClient::FindChild(MaidNode& parent, uint32_t id) {
    for (const std::unique_ptr<MaidNode>& child : parent.children) {
        if (child->id == id) return child.get();
    }
    return nullptr;
}

// Closes from the leaves upwards, so an item goes only after its data objects. The first refusal
// stops the closing and leaves the remaining nodes in the tree.
bool MaidClient::CloseChild(MaidNode& parent, uint32_t id) {
    MaidNode* child = FindChild(parent, id);
    if (child == nullptr) return false;
    while (!child->children.empty()) {
        if (!CloseChild(*child, child->children.front()->id)) return false;
    }
    // Withdrawn before the closing because the callback carries the address of the node that is
    // about to be freed.
    if (!ClearEventProc(*child)) return false;
    if (Call(child->object.get(), maid::kClose, 0, maid::kNull, nullptr) != maid::kOk) return false;
    // Found again by address: the module's events may have changed the table meanwhile.
    const auto it = std::find_if(
        parent.children.begin(), parent.children.end(),
        [child](const std::unique_ptr<MaidNode>& held) { return held.get() == child; });
    if (it != parent.children.end()) parent.children.erase(it);
    return true;
}

// The reference is the node given in SetEventProc, so that node must stay at its address while the
// callback is registered.
void MaidClient::EventProcedure(void* reference, uint32_t event, uint32_t data) {
    auto* node = static_cast<MaidNode*>(reference);
    if (node == nullptr || node->client == nullptr) return;
    MaidEvents& events = node->client->events_;
    switch (node->Type()) {
        case maid::kModule:
            events.ModuleEvent(*node, event, data);
            break;
        case maid::kSource:
            events.SourceEvent(*node, event, data);
            break;
        case maid::kItem:
            events.ItemEvent(*node, event, data);
            break;
        case maid::kDataObject:
            events.DataEvent(*node, event, data);
            break;
        default:
            break;
    }
}

// A node without this capability, or of a type that has no handler, counts as success: there is
// nothing to install.
bool MaidClient::SetEventProc(MaidNode& node) {
    if (!HasCapOperation(node, maid::kCapEventProc, maid::kOpSet)) return true;
    if (node.Type() < maid::kModule || node.Type() > maid::kDataObject) return true;
    // Kept in the node, so the record lives as long as the object it belongs to.
    node.eventCallback = {reinterpret_cast<maid::Procedure>(&MaidClient::EventProcedure), &node};
    return SetCap(node.object.get(), maid::kCapEventProc, maid::kCallbackPtr, &node.eventCallback);
}

bool MaidClient::ClearEventProc(MaidNode& node) {
    if (!HasCapOperation(node, maid::kCapEventProc, maid::kOpSet)) return true;
    return SetCap(node.object.get(), maid::kCapEventProc, maid::kNull, nullptr);
}

// The module object goes last, after its children. On success the node remains but its object is
// null, which callers test before using it.
bool MaidClient::CloseModuleTree(MaidNode& module) {
    // Closing each source closes its items and their data objects first.
    while (!module.children.empty()) {
        if (!CloseChild(module, module.children.front()->id)) return false;
    }
    if (!ClearEventProc(module)) return false;
    if (Call(module.object.get(), maid::kClose, 0, maid::kNull, nullptr) != maid::kOk) return false;
    module.object.reset();
    module.children.clear();
    module.capabilities.clear();
    return true;
}

void MaidClient::MarkChildGone(MaidNode& parent, uint32_t id) {
    if (MaidNode* child = FindChild(parent, id)) child->gone = true;
}

void MaidClient::CloseGoneChildren(MaidNode& node) {
    // The index stays put after a closing, because the next child moves into the free place: with
    // the first of two children gone, the second is then found at index 0.
    for (size_t i = 0; i < node.children.size();) {
        MaidNode& child = *node.children[i];
        if (child.gone && CloseChild(node, child.id)) continue;
        // A gone child that cannot be closed stays in the tree for CloseModuleTree.
        if (!child.gone) CloseGoneChildren(child);
        ++i;
    }
}

// Looks at the ancestors too: an image object counts as gone once its item or source was removed,
// even if it was never marked itself.
bool MaidClient::IsGone(const MaidNode& node) {
    for (const MaidNode* at = &node; at != nullptr; at = at->parent) {
        if (at->gone) return true;
    }
    return false;
}
