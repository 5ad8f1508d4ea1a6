#pragma once

#include <cstdint>

// The Canon camera SDK as the driver calls it. Every call returns the SDK's error code.
using CanonError = uint32_t;
// A reference handed out by the SDK: a camera list, a camera, a directory item or a stream.
using CanonRef = void*;

inline constexpr CanonError kCanonOk = 0;

// The storage the computer offers the camera, passed by value.
struct CanonCapacity {
    int32_t freeUnits;
    int32_t bytesPerUnit;
    int32_t reset;
};

// What the SDK tells about a directory item; the driver reads only its size.
struct CanonItemInfo {
    uint32_t size;
    uint8_t rest[268];
};
static_assert(sizeof(CanonItemInfo) == 272);

using CanonObjectHandler = CanonError (*)(uint32_t event, CanonRef object, void* context);
using CanonStateHandler = CanonError (*)(uint32_t event, uint32_t parameter, void* context);

namespace canon {
inline constexpr uint32_t kAllObjectEvents = 0x200;
inline constexpr uint32_t kObjectTransferRequest = 0x208;
inline constexpr uint32_t kAllStateEvents = 0x300;
inline constexpr uint32_t kStateShutDown = 0x301;
inline constexpr uint32_t kPropertySaveTo = 11;
inline constexpr uint32_t kSaveToComputer = 2;
inline constexpr uint32_t kPropertyImageQuality = 0x100;
inline constexpr uint32_t kJpegImageQuality = 0x00130F0F;
inline constexpr uint32_t kCommandTakePicture = 0;
inline constexpr uint32_t kStatusLockControls = 0;
inline constexpr uint32_t kStatusUnlockControls = 1;
inline constexpr uint32_t kCreateAlways = 1;
inline constexpr uint32_t kReadWrite = 2;
}  // namespace canon

// The SDK's entry points that the driver uses, by their roles; the comment names the
// vendor library's ordinal.
struct CanonSdk {
    CanonError (*initialize)();                                            // 1
    CanonError (*terminate)();                                             // 2
    CanonError (*release)(CanonRef ref);                                   // 4
    CanonError (*childCount)(CanonRef list, uint32_t* count);              // 5
    CanonError (*childAt)(CanonRef list, int32_t index, CanonRef* child);  // 6
    CanonError (*setProperty)(CanonRef camera, uint32_t property, int32_t parameter, uint32_t size,
                              const void* data);                                      // 10
    CanonError (*cameraList)(CanonRef* list);                                         // 12
    CanonError (*openSession)(CanonRef camera);                                       // 14
    CanonError (*closeSession)(CanonRef camera);                                      // 15
    CanonError (*sendCommand)(CanonRef camera, uint32_t command, int32_t parameter);  // 16
    CanonError (*sendStatusCommand)(CanonRef camera, uint32_t command,
                                    int32_t parameter);                     // 17
    CanonError (*setCapacity)(CanonRef camera, CanonCapacity capacity);     // 18
    CanonError (*itemInfo)(CanonRef item, CanonItemInfo* info);             // 21
    CanonError (*download)(CanonRef item, uint32_t size, CanonRef stream);  // 23
    CanonError (*downloadComplete)(CanonRef item);                          // 25
    CanonError (*createFileStream)(const char* path, uint32_t disposition, uint32_t access,
                                   CanonRef* stream);  // 29
    CanonError (*setObjectHandler)(CanonRef camera, uint32_t events, CanonObjectHandler handler,
                                   void* context);  // 51
    CanonError (*setStateHandler)(CanonRef camera, uint32_t events, CanonStateHandler handler,
                                  void* context);  // 52
    // Not one of the vendor's entries: runs the handlers of the events the SDK has queued, on
    // the calling thread. Where the SDK delivers through the window message loop this is null.
    void (*dispatchEvents)();
};

// The names under which the Linux stand-in of the SDK exports its entries.
namespace canon_export {
inline constexpr const char* kInitialize = "vxcanon_initialize";
inline constexpr const char* kTerminate = "vxcanon_terminate";
inline constexpr const char* kRelease = "vxcanon_release";
inline constexpr const char* kChildCount = "vxcanon_child_count";
inline constexpr const char* kChildAt = "vxcanon_child_at";
inline constexpr const char* kSetProperty = "vxcanon_set_property";
inline constexpr const char* kCameraList = "vxcanon_camera_list";
inline constexpr const char* kOpenSession = "vxcanon_open_session";
inline constexpr const char* kCloseSession = "vxcanon_close_session";
inline constexpr const char* kSendCommand = "vxcanon_send_command";
inline constexpr const char* kSendStatusCommand = "vxcanon_send_status_command";
inline constexpr const char* kSetCapacity = "vxcanon_set_capacity";
inline constexpr const char* kItemInfo = "vxcanon_item_info";
inline constexpr const char* kDownload = "vxcanon_download";
inline constexpr const char* kDownloadComplete = "vxcanon_download_complete";
inline constexpr const char* kCreateFileStream = "vxcanon_create_file_stream";
inline constexpr const char* kSetObjectHandler = "vxcanon_set_object_handler";
inline constexpr const char* kSetStateHandler = "vxcanon_set_state_handler";
inline constexpr const char* kDispatchEvents = "vxcanon_dispatch_events";
}  // namespace canon_export
