/*
 * The Linux half of the file helpers: it finds folders through the environment and /proc, and
 * opens files by descriptor. OpenFile turns the fopen mode into open flags, checks the descriptor
 * and then wraps it in a stream, so that the check and the later reads concern the same file.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/file_system.h"

namespace fs = std::filesystem;

namespace {

// Only the first character and a '+' anywhere count: "r+b" gives O_RDWR, "wb" gives O_WRONLY with
// O_CREAT and O_TRUNC. An empty mode reads.
int OpenFlags(std::string_view mode) {
    const bool update = mode.find('+') != std::string_view::npos;
    const int access = update ? O_RDWR : O_WRONLY;
    switch (mode.empty() ? 'r' : mode.front()) {
        case 'w':
            return access | O_CREAT | O_TRUNC;
        case 'a':
            return access | O_CREAT | O_APPEND;
        default:
            return update ? O_RDWR : O_RDONLY;
    }
}

std::string WithoutTrailingSeparator(std::string path) {
    // The length test keeps the root "/" whole.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string GenericPath(std::string path) {
    return path;
}

std::string ExecutableFolder() {
    // A variable set to nothing counts as unset.
    if (const char* home = std::getenv("VEXTRONA_HOME"); home != nullptr && *home != '\0') {
        return WithoutTrailingSeparator(home);
    }
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string();
}

std::string SystemTempFolder() {
    const char* temp = std::getenv("TMPDIR");
    return WithoutTrailingSeparator(temp != nullptr && *temp != '\0' ? temp : "/tmp");
}

FileHandle OpenFile(const std::string& path, const char* mode, Links links) {
    // Opening a named pipe without O_NONBLOCK waits for the other end.
    int flags = OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::kRefuse) flags |= O_NOFOLLOW;
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return {};
    struct stat status {};
    const int statusFlags = fcntl(fd, F_GETFL);
    // O_NONBLOCK was needed for the open alone; it is cleared here while the other status flags
    // stay.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || statusFlags < 0 ||
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        close(fd);
        return {};
    }
    FILE* file = fdopen(fd, mode);
    // On success the stream owns the descriptor and closes it; on failure it is still open.
    if (file == nullptr) close(fd);
    return FileHandle(file);
}

FileHandle MemoryFile(std::string_view bytes) {
    // Read in place, without touching the disk. fmemopen refuses a buffer of 0 bytes; one byte
    // of which none is readable stands in.
    static const char kNothing = 0;
    if (bytes.empty()) {
        FileHandle file(fmemopen(const_cast<char*>(&kNothing), 1, "rb"));
        // Consuming the one byte leaves the stream at its end, so the next read yields nothing.
        if (file) std::fgetc(file.get());
        return file;
    }
    // Mode "rb" does not write to the buffer, so the cast leaves the caller's bytes unchanged.
    return FileHandle(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb"));
}
