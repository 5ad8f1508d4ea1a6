#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/nikon_maid_records.h"
#include "camera/nikon_waits.h"
#include "camera/shared_library.h"

class MaidClient;
class Prompter;
class Sleeper;

// The program's mirror of one object it opened in the module.
struct MaidNode {
    std::unique_ptr<maid::ObjectRecord> object;
    uint32_t id = 0;
    MaidNode* parent = nullptr;
    std::vector<std::unique_ptr<MaidNode>> children;
    std::vector<maid::CapabilityInfo> capabilities;
    // The client whose procedures the module calls back for this object.
    MaidClient* client = nullptr;
    maid::CallbackRecord eventCallback{};
    // The module reported the object removed while a call was under way; it is closed once
    // the program's operation has returned (CloseGoneChildren).
    bool gone = false;

    uint32_t Type() const { return object != nullptr ? object->type : 0; }
};

// One transfer of a data object's content, collected in one buffer.
class MaidDataSink;
struct DeliveryContext {
    std::unique_ptr<uint8_t[]> buffer;
    size_t size = 0;
    size_t received = 0;
    uint32_t reserved = 0;
    uint32_t itemId = 0;
    MaidDataSink* sink = nullptr;
};

// Receives the pieces of a transfer; returns the module's result code.
class MaidDataSink {
  public:
    virtual ~MaidDataSink() = default;
    virtual int32_t DeliverData(DeliveryContext& context, const maid::DataDescription& description,
                                const uint8_t* data) = 0;
};

// The module's events, one procedure per object type.
class MaidEvents {
  public:
    virtual ~MaidEvents() = default;
    virtual void ModuleEvent(MaidNode& node, uint32_t event, uint32_t data) = 0;
    virtual void SourceEvent(MaidNode& node, uint32_t event, uint32_t data) = 0;
    virtual void ItemEvent(MaidNode& node, uint32_t event, uint32_t data) = 0;
    virtual void DataEvent(MaidNode& node, uint32_t event, uint32_t data) = 0;
};

// What the program hands the module with each asynchronous command. The counter is shared
// with the waiting caller so that a completion after the caller gave up still has it.
struct CompletionRef {
    MaidClient* client = nullptr;
    std::shared_ptr<int32_t> counter;
    int32_t result = 0;
    std::unique_ptr<DeliveryContext> delivery;
};

// What the client answers in place of a module that is not loaded or no longer answers.
inline constexpr int32_t kMaidNoAnswer = -1;

// The client side of one loaded camera module: loading, commands and their waits, and the
// tree of open objects.
class MaidClient {
  public:
    MaidClient(Prompter* prompter, Sleeper* sleeper, MaidEvents& events);
    ~MaidClient();
    MaidClient(const MaidClient&) = delete;
    MaidClient& operator=(const MaidClient&) = delete;

    // The library handle, or null (with a message) when it cannot be loaded.
    void* LoadMaidModule(const std::string& path);
    // Unloads the module; nothing the module still holds is called afterwards.
    void UnloadModule();
    bool Loaded() const { return entry_ != nullptr; }

    // A module whose command did not complete within its limit no longer answers: from then
    // on nothing is asked of it, and every call answers kMaidNoAnswer.
    bool Unresponsive() const { return unresponsive_; }

    // One command without a completion procedure; its immediate result.
    int32_t Call(maid::ObjectRecord* object, uint32_t command, uint32_t param, uint32_t dataType,
                 void* data);
    // One command with CompletionProc, waited for at most `limitMs` unless it failed at once;
    // its immediate result, or kMaidNoAnswer when the wait ran out. `delivery` goes with the
    // completion reference and is freed with it.
    int32_t CallAndWait(maid::ObjectRecord* object, uint32_t command, uint32_t param,
                        uint32_t dataType, void* data, int limitMs = nikon_wait::kCommandMs,
                        std::unique_ptr<DeliveryContext> delivery = nullptr);
    // True when the command completed (or the module failed) within `limitMs` of sleeping.
    bool WaitForCompletion(maid::ObjectRecord* object, const int32_t& counter, int limitMs);
    static void CompletionProc(maid::ObjectRecord* object, uint32_t command, uint32_t param,
                               uint32_t dataType, void* data, void* reference, int32_t result);

    bool ReadCapabilities(MaidNode& node);
    static bool HasCapOperation(const MaidNode& node, uint32_t id, uint32_t mask);
    static const maid::CapabilityInfo* FindCap(const MaidNode& node, uint32_t id);
    bool GetCap(maid::ObjectRecord* object, uint32_t id, uint32_t dataType, void* data);
    bool SetCap(maid::ObjectRecord* object, uint32_t id, uint32_t dataType, void* data);
    bool GetCapArray(maid::ObjectRecord* object, uint32_t id, uint32_t dataType,
                     maid::EnumRecord* record);
    bool EnumerateChildren(maid::ObjectRecord* object);

    // The first id of the node's children capability. With `acceptNone` a node without
    // children is a success that leaves `id` as it was.
    bool FirstChildId(MaidNode& node, uint32_t& id, bool acceptNone = false);
    bool OpenChild(MaidNode& parent, uint32_t id);
    bool CloseChild(MaidNode& parent, uint32_t id);
    static MaidNode* FindChild(MaidNode& parent, uint32_t id);
    bool SetEventProc(MaidNode& node);
    bool ClearEventProc(MaidNode& node);
    bool CloseModuleTree(MaidNode& module);

    // A node for `id` under `parent` with its object record, bound to this client.
    std::unique_ptr<MaidNode> MakeNode(uint32_t id, MaidNode* parent);
    // The module removed the child `id`: marked gone, closed by CloseGoneChildren.
    static void MarkChildGone(MaidNode& parent, uint32_t id);
    // Closes every node below `node` that the module removed.
    void CloseGoneChildren(MaidNode& node);
    // Whether the node or one of its parents was removed by the module.
    static bool IsGone(const MaidNode& node);

    // A plain English box of the module layer.
    void Message(std::string_view text) const;

  private:
    static void EventProcedure(void* reference, uint32_t event, uint32_t data);
    void Complete(CompletionRef* reference);

    Prompter* prompter_;
    Sleeper* sleeper_;
    MaidEvents& events_;
    SharedLibrary library_;
    maid::EntryPoint entry_ = nullptr;
    bool unresponsive_ = false;
    // Completion references the module has not given back yet.
    std::vector<std::unique_ptr<CompletionRef>> outstanding_;
};

// The procedure a data object calls with each piece of a transfer to `context`.
maid::Procedure DeliverDataProcedure();
