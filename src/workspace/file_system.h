#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
// A file opened with fopen, closed when the handle goes.
using FileHandle = std::unique_ptr<FILE, FileCloser>;
// The file opened in `mode`; empty when it cannot be opened.
FileHandle OpenFile(const std::string& path, const char* mode);

// The folder of the running program, or VEXTRONA_HOME when that is set.
std::string ExecutableFolder();
// The user's temporary folder without a trailing separator.
std::string SystemTempFolder();

// `folder` and `name` joined with the native separator.
std::string JoinPath(std::string_view folder, std::string_view name);
// A relative path (a page named on a command line) taken from the current folder, so that
// the page folder, the restore and the recent list get a full path.
std::string AbsolutePath(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// Whether anything (file or folder) is at `path`.
bool PathExists(const std::string& path);
// Creates the folder (not its parents) unless it exists; true when it is there afterwards.
bool MakeFolder(const std::string& path);
// Removes the file or folder at `path` with everything in it; a missing one is no failure.
bool RemoveTree(const std::string& path);
// Whether a file in `folder` has a name that starts with `prefix` and ends with `suffix`.
bool AnyFileMatches(const std::string& folder, std::string_view prefix, std::string_view suffix);
