/*
 * Makes a file's version from its inode, size and two times; only regular files have one.
 */
#include <sys/stat.h>

#include "picture/thumbnail.h"

std::optional<PictureVersion> PictureVersionOf(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return PictureVersion{status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}
