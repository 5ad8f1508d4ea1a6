#include "base/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Links followed on the way to a file before it is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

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
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string ExecutableFolder() {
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

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

std::string SettingFolder(const std::string& programFolder, const std::string& setting) {
    if (setting.empty() || setting.find('/') != std::string::npos) return setting;
    return JoinPath(programFolder, setting);
}

std::string LinkTarget(const std::string& path) {
    fs::path at = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(at, error)) break;
        const fs::path next = fs::read_symlink(at, error);
        if (error) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at.string();
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

FileHandle OpenFile(const std::string& path, const char* mode, Links links) {
    // Opening a named pipe without O_NONBLOCK waits for the other end.
    int flags = OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC;
    if (links == Links::kRefuse) flags |= O_NOFOLLOW;
    const int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return {};
    struct stat status {};
    const int statusFlags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || statusFlags < 0 ||
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        close(fd);
        return {};
    }
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) close(fd);
    return FileHandle(file);
}

bool ReadWholeFile(FILE* file, size_t limit, FileBytes& bytes) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || status.st_size < 0 ||
        static_cast<unsigned long long>(status.st_size) > limit) {
        return false;
    }
    // A file that grows while it is read is read as far as it was long.
    const auto size = static_cast<size_t>(status.st_size);
    bytes.data = std::make_unique_for_overwrite<char[]>(size);
    bytes.size = fread(bytes.data.get(), 1, size, file);
    return ferror(file) == 0;
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directory(path, error);
    return IsDirectory(path);
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

std::vector<std::string> FilesMatching(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return names;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix) && entry.is_regular_file(error)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool AnyFileMatches(const std::string& folder, std::string_view prefix, std::string_view suffix) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}
