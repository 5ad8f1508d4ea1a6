#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <functional>

#include "base/file_system.h"
#include "camera/folder_lock.h"

namespace {

// A folder cannot be locked on Windows; a mutex of the user's session named after the
// folder's full path, in any case, takes its place.
std::wstring MutexName(const std::string& folder) {
    std::error_code error;
    std::wstring path = std::filesystem::weakly_canonical(FsPath(folder), error).wstring();
    if (error) path = FsPath(folder).wstring();
    for (wchar_t& c : path) c = static_cast<wchar_t>(std::towlower(c));
    return L"Local\\vextrona-folder-" + std::to_wstring(std::hash<std::wstring>{}(path));
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(folder).c_str());
    if (mutex == nullptr) return;
    const DWORD waited = WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return;
    }
    held_ = reinterpret_cast<intptr_t>(mutex);
}

FolderLock::~FolderLock() {
    if (held_ == -1) return;
    const auto mutex = reinterpret_cast<HANDLE>(held_);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}
