#include "camera/canon_sdk_loader.h"

#include <cstdlib>
#include <string_view>

#include "base/file_system.h"

namespace {

template <typename Function>
bool Bind(const SharedLibrary& library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(library.Symbol(name));
    return entry != nullptr;
}

}  // namespace

std::unique_ptr<LoadedCanonSdk> LoadCanonSdk() {
    const char* path = std::getenv("VEXTRONA_CANON_SDK");
    if (path == nullptr || *path == '\0') return nullptr;
    // The loader would wait for ever on a named pipe and read a device without end. A bare
    // name is looked for in the system's library folders, which hold libraries only.
    if (std::string_view(path).find('/') != std::string_view::npos && !OpenFile(path, "rb")) {
        return nullptr;
    }
    auto sdk = std::make_unique<LoadedCanonSdk>();
    if (!sdk->library.Load(path)) return nullptr;
    const SharedLibrary& lib = sdk->library;
    CanonSdk& c = sdk->calls;
    namespace e = canon_export;
    const bool bound =
        Bind(lib, e::kInitialize, c.initialize) && Bind(lib, e::kTerminate, c.terminate) &&
        Bind(lib, e::kRelease, c.release) && Bind(lib, e::kChildCount, c.childCount) &&
        Bind(lib, e::kChildAt, c.childAt) && Bind(lib, e::kSetProperty, c.setProperty) &&
        Bind(lib, e::kCameraList, c.cameraList) && Bind(lib, e::kOpenSession, c.openSession) &&
        Bind(lib, e::kCloseSession, c.closeSession) && Bind(lib, e::kSendCommand, c.sendCommand) &&
        Bind(lib, e::kSendStatusCommand, c.sendStatusCommand) &&
        Bind(lib, e::kSetCapacity, c.setCapacity) && Bind(lib, e::kItemInfo, c.itemInfo) &&
        Bind(lib, e::kDownload, c.download) &&
        Bind(lib, e::kDownloadComplete, c.downloadComplete) &&
        Bind(lib, e::kCreateFileStream, c.createFileStream) &&
        Bind(lib, e::kSetObjectHandler, c.setObjectHandler) &&
        Bind(lib, e::kSetStateHandler, c.setStateHandler);
    if (!bound) return nullptr;
    // The stand-in has no window message loop to deliver through, so it asks to be pumped.
    Bind(lib, e::kDispatchEvents, c.dispatchEvents);
    return sdk;
}
