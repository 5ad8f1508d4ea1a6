#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bytes a path may take on the system, its terminating zero counted: a path setting is
// read with this capacity, so that it is kept whole.
inline constexpr size_t kPathCapacity = 4096;

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
// A file opened with fopen, closed when the handle goes.
using FileHandle = std::unique_ptr<FILE, FileCloser>;
// Whether a symbolic link at the path is followed to the file it names.
enum class Links { kFollow, kRefuse };
// The regular file opened in `mode` ("rb", "r+b", ...); empty when it cannot be opened or is
// no regular file: a named pipe would block the open or the reads, a device would give bytes
// without end. The check is made on the opened file itself.
FileHandle OpenFile(const std::string& path, const char* mode, Links links = Links::kFollow);
// `bytes` as a file open for reading from its start, for readers that take an open file; the
// bytes must outlive the file. Empty when it cannot be made.
FileHandle MemoryFile(std::string_view bytes);

// A whole file's bytes, in memory that is not cleared first.
struct FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;

    std::string_view View() const { return {data.get(), size}; }
};
// The whole of an opened regular file; false when it holds more than `limit` bytes or cannot
// be read.
bool ReadWholeFile(FILE* file, size_t limit, FileBytes& bytes);

// A UTF-8 path as a path of the file system library and back: the library would read and
// write a plain string in the system's ANSI code page on Windows.
inline std::filesystem::path FsPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string PathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// The folder of the running program, or VEXTRONA_HOME when that is set.
std::string ExecutableFolder();
// The user's temporary folder without a trailing separator.
std::string SystemTempFolder();

// A path from the system or the user with the program's own separator, '/', which Windows
// takes as well as its own '\\'; unchanged on Linux.
std::string GenericPath(std::string path);
// `folder` and `name` joined with the program's separator.
std::string JoinPath(std::string_view folder, std::string_view name);
// A relative path (a page named on a command line) taken from the current folder, so that
// the page folder, the restore and the recent list get a full path.
std::string AbsolutePath(const std::string& path);
// The folder a folder setting names: a bare name is a folder beside the program, anything
// with a separator a path; empty stays empty.
std::string SettingFolder(const std::string& programFolder, const std::string& setting);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// Whether the two paths are the same text or name the same file or folder.
bool IsSameFile(const std::string& a, const std::string& b);
// Whether anything (file or folder) is at `path`.
bool PathExists(const std::string& path);
// The file a symbolic link at `path` leads to, through every link on the way; `path` itself
// when it is no link.
std::string LinkTarget(const std::string& path);
// Creates the folder (not its parents) unless it exists; true when it is there afterwards.
bool MakeFolder(const std::string& path);
// Removes the file or folder at `path` with everything in it; a missing one is no failure.
bool RemoveTree(const std::string& path);
// Whether a file in `folder` has a name that starts with `prefix` and ends with `suffix`.
bool AnyFileMatches(const std::string& folder, std::string_view prefix, std::string_view suffix);
// The names of the files in `folder` that begin with `prefix` and end with `suffix`, sorted.
std::vector<std::string> FilesMatching(const std::string& folder, std::string_view prefix,
                                       std::string_view suffix);
