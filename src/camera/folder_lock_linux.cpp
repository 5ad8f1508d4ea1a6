/*
 * Locks the folder through flock on its own descriptor; closing that descriptor in the destructor
 * drops the lock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "camera/folder_lock.h"

FolderLock::FolderLock(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    flock(fd, LOCK_EX);
    held_ = fd;
}

FolderLock::~FolderLock() {
    if (held_ >= 0) close(static_cast<int>(held_));
}
