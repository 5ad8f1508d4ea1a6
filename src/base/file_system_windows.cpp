/*
 * The Windows half of the file helpers. Paths are widened for the Win32 calls, and those that come
 * back are turned into UTF-8 with '/' as the separator. OpenFile maps the fopen mode to access and
 * creation values, opens a shared descriptor and checks its handle before a stream takes it over.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/file_system.h"
#include "base/shared_handle_windows.h"
#include "base/wide_text_windows.h"

namespace {

// The conversion comes first so that a trailing backslash is dropped as well.
std::string WithoutTrailingSeparator(std::string path) {
    path = GenericPath(std::move(path));
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

struct OpenMode {
    DWORD access;
    DWORD creation;
};

// "r+b" asks for reading and writing of an existing file, "wb" creates or empties one, and "ab"
// creates a missing file but keeps the content of an existing one.
OpenMode ModeOf(std::string_view mode) {
    const bool update = mode.find('+') != std::string_view::npos;
    const DWORD write = update ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_WRITE;
    switch (mode.empty() ? 'r' : mode.front()) {
        case 'w':
            return {write, CREATE_ALWAYS};
        case 'a':
            return {write, OPEN_ALWAYS};
        default:
            return {update ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ, OPEN_EXISTING};
    }
}

}  // namespace

std::string GenericPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ExecutableFolder() {
    if (const char* home = std::getenv("VEXTRONA_HOME"); home != nullptr && *home != '\0') {
        return WithoutTrailingSeparator(home);
    }
    std::wstring exe(MAX_PATH, L'\0');
    // A path that does not fit is cut and the buffer's size returned, so only a smaller length
    // means a whole path. Otherwise the buffer doubles: 260, 520, 1040 and so on.
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (length == 0) return {};
        if (length < exe.size()) {
            exe.resize(length);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    return GenericPath(PathText(FsPath(Utf8Text(exe)).parent_path()));
}

std::string SystemTempFolder() {
    std::wstring temp(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    // A length beyond the buffer is the size that would have been needed, not a path, so it is
    // treated like a failure.
    if (length == 0 || length > temp.size()) return ".";
    temp.resize(length);
    return WithoutTrailingSeparator(Utf8Text(temp));
}

FileHandle OpenFile(const std::string& path, const char* mode, Links links) {
    const OpenMode open = ModeOf(mode);
    const DWORD attributes =
        FILE_ATTRIBUTE_NORMAL | (links == Links::kRefuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    // With kRefuse the link itself is opened, and its reparse attribute fails the check that
    // follows; with kFollow the handle belongs to the file it leads to.
    const int fd = OpenSharedDescriptor(path, open.access, open.creation, attributes);
    if (fd < 0) return {};
    // Only a regular file on a disk: no device, pipe or console, and no link when refused.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        _close(fd);
        return {};
    }
    FILE* file = _fdopen(fd, mode);
    // Only a successful _fdopen hands the descriptor over to the stream.
    if (file == nullptr) _close(fd);
    return FileHandle(file);
}

FileHandle MemoryFile(std::string_view bytes) {
    // The C library here has no file over memory: a temporary copy stands in.
    FileHandle file(std::tmpfile());
    // Empty input writes 0 of 0 bytes and gives an empty file. The seek lets readers begin at the
    // start, and C also requires one between writing to a stream and reading from it.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return FileHandle();
    }
    return file;
}
