/*
 * Tries the file's lock without waiting and removes the name only when the lock was free.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/held_file.h"

void RemoveUnlessHeld(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) unlink(path.c_str());
    close(fd);
}
