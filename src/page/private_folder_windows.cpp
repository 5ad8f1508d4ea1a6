#include <io.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "base/file_system.h"
#include "base/shared_handle_windows.h"
#include "base/wide_text_windows.h"
#include "page/private_folder.h"

namespace {

constexpr std::string_view kFolderPrefix = "vextrona-";
constexpr size_t kUniqueCharacters = 6;
constexpr int kNameAttempts = 100;
constexpr const char* kLockName = "Vextrona.lock";

// The user's temporary folder is closed to other users by its access list; a folder there
// is the user's own as long as it is a real folder and no link to another place.
bool IsUsersOwnFolder(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::string UniquePart() {
    static constexpr char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kCharacters - 2);
    std::string text(kUniqueCharacters, '0');
    for (char& c : text) c = kCharacters[pick(random)];
    return text;
}

int OpenLock(const std::string& folder, DWORD creation) {
    return OpenSharedDescriptor(JoinPath(folder, kLockName), GENERIC_READ | GENERIC_WRITE, creation,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
}

// Removes the folders in `parent` that runs of the program made and no longer hold.
void RemoveAbandonedFolders(const std::string& parent) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FsPath(parent), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = PathText(entry->path().filename());
        const std::string path = PathText(entry->path());
        if (name.size() != kFolderPrefix.size() + kUniqueCharacters ||
            !name.starts_with(kFolderPrefix) || !IsUsersOwnFolder(path)) {
            continue;
        }
        const int lock = OpenLock(path, OPEN_EXISTING);
        if (lock < 0) continue;
        const bool abandoned = LockDescriptor(lock, false);
        _close(lock);
        if (abandoned) RemoveTree(path);
    }
}

// A new folder with a name of its own in `parent`, locked by `lock`; empty when it cannot be
// made there.
std::string MakeLockedFolder(const std::string& parent, int& lock) {
    if (parent.empty()) return {};
    RemoveAbandonedFolders(parent);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string path = JoinPath(parent, std::string(kFolderPrefix) + UniquePart());
        if (CreateDirectoryW(WideText(path).c_str(), nullptr) == 0) {
            if (GetLastError() == ERROR_ALREADY_EXISTS) continue;
            return {};
        }
        lock = OpenLock(path, CREATE_NEW);
        if (lock >= 0 && LockDescriptor(lock, false)) return path;
        if (lock >= 0) _close(lock);
        lock = -1;
        RemoveTree(path);
        return {};
    }
    return {};
}

}  // namespace

bool PrivateFolder::Make(const std::string& tempFolder) {
    if (!path_.empty()) return true;
    path_ = MakeLockedFolder(tempFolder, lock_);
    return !path_.empty();
}

bool PrivateFolder::IsPrivate() const {
    return IsUsersOwnFolder(path_);
}

void PrivateFolder::Remove() {
    // A folder that is no longer the one made here is not the program's to remove; the lock
    // file in it cannot go while it is open.
    const bool made = IsPrivate();
    if (lock_ >= 0) _close(lock_);
    lock_ = -1;
    if (made) RemoveTree(path_);
    path_.clear();
}
