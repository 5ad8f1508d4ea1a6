/*
 * Path and file helpers common to both platforms, built on std::filesystem. UTF-8 text enters the
 * library through FsPath and comes back through PathText. Queries such as IsDirectory pass an
 * error_code, so that a failed one reads as false instead of throwing.
 */
#include "base/file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Links followed on the way to a file before it is taken for a loop, as the system does.
constexpr int kMaxLinks = 40;

}  // namespace

// Adds a separator without looking at the folder's end: "a/" and "b" give "a//b".
std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

// With /work as the current folder, "a/b" becomes "/work/a/b". If the current folder cannot be
// found, the path comes back still relative.
std::string AbsolutePath(const std::string& given) {
    const std::string path = GenericPath(given);
    if (path.empty() || path.front() == '/') return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(FsPath(path), error);
    return error ? path : GenericPath(PathText(absolute));
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(FsPath(path), error);
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(FsPath(path), error);
}

// Equal text counts as the same even when nothing exists there. Different texts are compared on
// the disk, where an error gives false.
bool IsSameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(FsPath(a), FsPath(b), error);
}

// GenericPath comes first so that a backslash on Windows counts as a separator. For a program in
// /opt/p, "pages" gives "/opt/p/pages", while "./pages" is returned as it is.
std::string SettingFolder(const std::string& programFolder, const std::string& typed) {
    const std::string setting = GenericPath(typed);
    if (setting.empty() || setting.find('/') != std::string::npos) return setting;
    return JoinPath(programFolder, setting);
}

// A link to a missing file yields the missing path. After kMaxLinks steps the path reached so far
// is returned, which may still be a link.
std::string LinkTarget(const std::string& path) {
    fs::path at = FsPath(path);
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(at, error)) break;
        const fs::path next = fs::read_symlink(at, error);
        if (error) break;
        // A relative link starts from the folder that holds it, not from the current one: /a/l
        // pointing to b/c leads to /a/b/c.
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return PathText(at);
}

bool PathExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(FsPath(path), error);
}

// Reads from the stream's current position, so the file must be freshly opened. If it shrinks
// after the fstat, bytes.size holds the smaller count that was read and the result is still true.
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
    fs::create_directory(FsPath(path), error);
    // create_directory also returns false for a folder that already exists, so its result is
    // ignored and this check decides.
    return IsDirectory(path);
}

bool RemoveTree(const std::string& path) {
    std::error_code error;
    fs::remove_all(FsPath(path), error);
    return !error;
}

std::vector<std::string> FilesMatching(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(FsPath(folder), error);
    if (error) return names;
    for (const fs::directory_entry& entry : it) {
        std::string name = PathText(entry.path().filename());
        // The length test keeps prefix and suffix from sharing characters: "abc" does not match
        // "ab" and "bc", since 3 < 4.
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix) && entry.is_regular_file(error)) {
            names.push_back(std::move(name));
        }
    }
    // The directory is listed in no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

// Stops at the first match, without collecting or sorting names; a folder that cannot be read
// counts as having none.
bool AnyFileMatches(const std::string& folder, std::string_view prefix, std::string_view suffix) {
    std::error_code error;
    fs::directory_iterator it(FsPath(folder), error);
    if (error) return false;
    for (const fs::directory_entry& entry : it) {
        const std::string name = PathText(entry.path().filename());
        if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
            name.ends_with(suffix)) {
            return true;
        }
    }
    return false;
}
