#include "base/shared_handle_windows.h"

#include <fcntl.h>
#include <io.h>

#include "base/wide_text_windows.h"

namespace {

constexpr DWORD kLockOffsetHigh = 0x7fffffff;

}  // namespace

int OpenSharedDescriptor(const std::string& path, DWORD access, DWORD creation, DWORD attributes) {
    const HANDLE handle = CreateFileW(WideText(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, creation, attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    const int flags = (access & GENERIC_WRITE) != 0 ? _O_BINARY : (_O_BINARY | _O_RDONLY);
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) CloseHandle(handle);
    return descriptor;
}

bool LockDescriptor(int descriptor, bool wait) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (handle == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED at{};
    at.OffsetHigh = kLockOffsetHigh;
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(handle, flags, 0, 1, 0, &at) != 0;
}
