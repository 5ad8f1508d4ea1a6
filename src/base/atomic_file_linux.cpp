#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/atomic_file.h"

bool AtomicFile::Open() {
    Discard();
    // A rename would replace a file the user protected against writing.
    if (faccessat(AT_FDCWD, targetPath_.c_str(), F_OK, AT_EACCESS) == 0 &&
        faccessat(AT_FDCWD, targetPath_.c_str(), W_OK, AT_EACCESS) != 0) {
        return false;
    }
    std::vector<char> name(targetPath_.begin(), targetPath_.end());
    for (const char c : kTemporaryMark) name.push_back(c);
    for (const char c : std::string_view("XXXXXX")) name.push_back(c);
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return false;
    tempPath_ = name.data();
    // A lock on a read-only handle of its own, held until the file is renamed, so that another
    // run's clean-up leaves it alone; closing it tells a folder watcher of no write.
    lockFd_ = open(tempPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ >= 0) flock(lockFd_, LOCK_EX);
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat existing {};
    mode_t mode = 0666;
    if (stat(targetPath_.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(fd, mode);
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        close(fd);
        Discard();
        return false;
    }
    return true;
}

bool AtomicFile::Finish(Durability durability) {
    if (stream_ == nullptr) return !tempPath_.empty();
    bool ok = fflush(stream_) == 0 && ferror(stream_) == 0;
    ok = ok && (durability == Durability::kUnsynced || fsync(fileno(stream_)) == 0);
    ok = (fclose(stream_) == 0) && ok;
    stream_ = nullptr;
    return ok;
}

bool AtomicFile::Commit(Durability durability) {
    const bool ok = Finish(durability) && rename(tempPath_.c_str(), targetPath_.c_str()) == 0;
    if (ok) tempPath_.clear();
    Discard();
    return ok;
}

AtomicFile::Placement AtomicFile::CommitWithoutReplacing(const std::string& target,
                                                         Durability durability) {
    if (!Finish(durability)) {
        Discard();
        return Placement::kFailed;
    }
    int placed = renameat2(AT_FDCWD, tempPath_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    // A file system without the flag still makes links that fail on an existing name.
    if (placed != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        placed = link(tempPath_.c_str(), target.c_str());
        if (placed == 0) unlink(tempPath_.c_str());
    }
    if (placed == 0) {
        tempPath_.clear();
        targetPath_ = target;
        Discard();
        return Placement::kPlaced;
    }
    if (errno == EEXIST) return Placement::kTaken;
    Discard();
    return Placement::kFailed;
}

void AtomicFile::Discard() {
    if (stream_ != nullptr) {
        fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
        tempPath_.clear();
    }
    if (lockFd_ >= 0) {
        close(lockFd_);
        lockFd_ = -1;
    }
}

bool SyncCommittedFile(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    bool ok = fsync(file) == 0;
    ok = close(file) == 0 && ok;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int entry = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (entry < 0) return false;
    ok = fsync(entry) == 0 && ok;
    return close(entry) == 0 && ok;
}
