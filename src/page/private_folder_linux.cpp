#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/file_system.h"
#include "page/private_folder.h"

namespace {

constexpr std::string_view kFolderPrefix = "vextrona-";
constexpr std::string_view kUniquePart = "XXXXXX";
constexpr const char* kLockName = "Vextrona.lock";

// A folder that only the user can enter: owned by them, not a link, closed to others.
bool IsUsersOwnFolder(const std::string& path) {
    struct stat status {};
    return !path.empty() && lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The runtime folder the session gives the user, when it is set and really theirs.
std::string UsersRuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || folder[0] != '/') return {};
    return IsUsersOwnFolder(folder) ? std::string(folder) : std::string();
}

// Removes the folders in `parent` that runs of the program made and no longer hold.
void RemoveAbandonedFolders(const std::string& parent) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(parent, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string path = entry->path().string();
        if (name.size() != kFolderPrefix.size() + kUniquePart.size() ||
            !name.starts_with(kFolderPrefix) || !IsUsersOwnFolder(path)) {
            continue;
        }
        const int lock = open(JoinPath(path, kLockName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock < 0) continue;
        if (flock(lock, LOCK_EX | LOCK_NB) == 0) RemoveTree(path);
        close(lock);
    }
}

// A new folder with a name of its own in `parent`, locked by `lock`; empty when it cannot be
// made there.
std::string MakeLockedFolder(const std::string& parent, int& lock) {
    if (parent.empty()) return {};
    RemoveAbandonedFolders(parent);
    const std::string pattern =
        JoinPath(parent, std::string(kFolderPrefix) + std::string(kUniquePart));
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) return {};
    const std::string path(name.data());
    if (!IsUsersOwnFolder(path)) return {};
    lock = open(JoinPath(path, kLockName).c_str(),
                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) return path;
    if (lock >= 0) close(lock);
    lock = -1;
    RemoveTree(path);
    return {};
}

}  // namespace

bool PrivateFolder::Make(const std::string& tempFolder) {
    if (!path_.empty()) return true;
    path_ = MakeLockedFolder(UsersRuntimeFolder(), lock_);
    if (path_.empty()) path_ = MakeLockedFolder(tempFolder, lock_);
    return !path_.empty();
}

bool PrivateFolder::IsPrivate() const {
    return IsUsersOwnFolder(path_);
}

void PrivateFolder::Remove() {
    // A folder that is no longer the one made here is not the program's to remove.
    if (IsPrivate()) RemoveTree(path_);
    path_.clear();
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
}
