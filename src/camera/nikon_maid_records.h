#pragma once

// The records and numbers exchanged with a Nikon camera module through its one entry point.
// Shared by the program's client layer and the simulated module; pointers have the native
// width.

#include <cstdint>

namespace maid {

// Object types.
inline constexpr uint32_t kModule = 1;
inline constexpr uint32_t kSource = 2;
inline constexpr uint32_t kItem = 3;
inline constexpr uint32_t kDataObject = 4;

// Commands.
inline constexpr uint32_t kAsync = 0;
inline constexpr uint32_t kOpen = 1;
inline constexpr uint32_t kClose = 2;
inline constexpr uint32_t kCapCount = 3;
inline constexpr uint32_t kCapInfo = 4;
inline constexpr uint32_t kCapStart = 5;
inline constexpr uint32_t kCapSet = 6;
inline constexpr uint32_t kCapGet = 7;
inline constexpr uint32_t kCapGetArray = 9;
inline constexpr uint32_t kEnumChildren = 13;

// Data types.
inline constexpr uint32_t kNull = 0;
inline constexpr uint32_t kUnsigned = 3;
inline constexpr uint32_t kUnsignedPtr = 6;
inline constexpr uint32_t kCallbackPtr = 13;
inline constexpr uint32_t kEnumPtr = 16;
inline constexpr uint32_t kObjectPtr = 17;
inline constexpr uint32_t kCapInfoPtr = 18;

// Capabilities.
inline constexpr uint32_t kCapEventProc = 3;
inline constexpr uint32_t kCapDataProc = 4;
inline constexpr uint32_t kCapChildren = 7;
inline constexpr uint32_t kCapDataTypes = 12;
inline constexpr uint32_t kCapAcquire = 20;
inline constexpr uint32_t kCapModuleMode = 0x8101;
inline constexpr uint32_t kCapCapture = 0x8225;

// Capability value kinds and operations.
inline constexpr uint32_t kTypeEnum = 12;
inline constexpr uint32_t kOpGet = 2;
inline constexpr uint32_t kOpSet = 4;

// Results.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kPending = 1;
inline constexpr int32_t kCapsChanged = -124;
inline constexpr int32_t kDataNotStored = -117;
inline constexpr int32_t kOutOfMemory = -118;

// Events.
inline constexpr uint32_t kEventAddChild = 0;
inline constexpr uint32_t kEventRemoveChild = 1;
inline constexpr uint32_t kEventWarmingUp = 2;
inline constexpr uint32_t kEventWarmedUp = 3;
inline constexpr uint32_t kEventCapChange = 4;
inline constexpr uint32_t kEventOrphaned = 5;
inline constexpr uint32_t kEventCapValueChange = 6;
inline constexpr uint32_t kEventAddPreview = 0x107;
inline constexpr uint32_t kEventIgnored = 0x108;

// Kinds of delivered data.
inline constexpr uint32_t kDataImage = 0x1;
inline constexpr uint32_t kDataThumbnail = 0x8;
inline constexpr uint32_t kDataFile = 0x10;

struct ObjectRecord {
    uint32_t type;
    uint32_t id;
    void* clientRef;
    void* moduleRef;
};

struct CapabilityInfo {
    uint32_t id;
    uint32_t type;
    uint32_t unused;
    uint32_t operations;
    char description[256];
};
static_assert(sizeof(CapabilityInfo) == 272);

#pragma pack(push, 1)
struct EnumRecord {
    uint32_t elementType;
    uint32_t count;
    uint32_t current;
    uint32_t defaultValue;
    uint16_t bytesPerElement;
    void* elements;
};
#pragma pack(pop)

// Any procedure handed to the module; the module calls it with the signature that the
// capability it was set for implies.
using Procedure = void (*)();

struct CallbackRecord {
    Procedure procedure;
    void* reference;
};

using EventProc = void (*)(void* reference, uint32_t event, uint32_t data);
using DataProc = int32_t (*)(void* reference, const void* description, const void* data);
using CompletionProc = void (*)(ObjectRecord* object, uint32_t command, uint32_t param,
                                uint32_t dataType, void* data, void* reference, int32_t result);
using EntryPoint = int32_t (*)(ObjectRecord* object, uint32_t command, uint32_t param,
                               uint32_t dataType, void* data, CompletionProc completion,
                               void* completionRef);

// What the module says about one delivered piece.
struct DataDescription {
    uint32_t kind;
    uint32_t reserved4;
    // File data: total bytes. Image rows: total rows.
    uint32_t total;
    uint32_t reserved12;
    // File data: bytes in this piece.
    uint32_t pieceLength;
    uint32_t reserved20;
    uint32_t reserved24;
    // Image rows: rows in this piece and bytes per row.
    uint32_t pieceRows;
    uint32_t bytesPerRow;
};
static_assert(sizeof(DataDescription) == 36);

inline constexpr const char* kEntryPointName = "MAIDEntryPoint";

}  // namespace maid
