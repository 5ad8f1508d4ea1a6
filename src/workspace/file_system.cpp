/*
 * Wraps std::filesystem, fopen and the environment for the rest of the program. The path queries
 * use the std::error_code overloads, so a path that cannot be examined counts as false instead of
 * raising an exception.
 */
#include "workspace/file_system.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string WithoutTrailingSeparator(std::string path) {
    // A lone "/" stays, since cutting it would leave an empty path. One separator goes at most:
    // "/a//" becomes "/a/".
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string ExecutableFolder() {
    if (const char* home = std::getenv("VEXTRONA_HOME"); home != nullptr && *home != '\0') {
        return WithoutTrailingSeparator(home);
    }
    std::error_code error;
    // On Linux this link leads to the running program's file; if it cannot be read, the result is
    // an empty string.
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
    // When the current folder cannot be resolved, the path goes back as it was given.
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

bool PathExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

FileHandle OpenFile(const std::string& path, const char* mode) {
    return FileHandle(fopen(path.c_str(), mode));
}

bool MakeFolder(const std::string& path) {
    std::error_code error;
    // The return value is false for a folder that already exists, so the check afterwards decides
    // instead.
    fs::create_directory(path, error);
    return IsDirectory(path);
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !error;
}

bool AnyFileMatches(const std::string& folder, std::string_view prefix, std::string_view suffix) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return false;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        // The length test keeps prefix and suffix from sharing characters: with "ab" and "bc", the
        // name "abc" passes both other tests but has 3 characters, not 4.
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}
