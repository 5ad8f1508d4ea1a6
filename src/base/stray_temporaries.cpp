#include "base/stray_temporaries.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "base/held_file.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kRandomCharacters = 6;

// The name of the file whose temporary `name` is; empty when `name` is no temporary.
std::string_view TargetOfTemporary(std::string_view name) {
    if (name.size() < kTemporaryMark.size() + kRandomCharacters) return {};
    const size_t mark = name.size() - kRandomCharacters - kTemporaryMark.size();
    if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return {};
    const std::string_view random = name.substr(mark + kTemporaryMark.size());
    const bool randomCharacters = std::all_of(random.begin(), random.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (mark == 0 || !randomCharacters) return {};
    return name.substr(0, mark);
}

// Removes the temporaries in `folder` whose target `wanted` accepts.
template <class Wanted>
void RemoveTemporaries(const fs::path& folder, Wanted wanted) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = PathText(entry->path().filename());
        const std::string_view target = TargetOfTemporary(name);
        std::error_code kind;
        if (!target.empty() && wanted(target) && entry->is_regular_file(kind)) {
            RemoveUnlessHeld(PathText(entry->path()));
        }
    }
}

}  // namespace

void RemoveStrayTemporaries(std::span<const std::string> targets) {
    // Each folder is listed once, however many targets it holds.
    std::map<fs::path, std::set<std::string, std::less<>>> namesByFolder;
    for (const std::string& target : targets) {
        const fs::path path = FsPath(target);
        namesByFolder[path.parent_path()].insert(PathText(path.filename()));
    }
    for (const auto& entry : namesByFolder) {
        const auto& names = entry.second;
        RemoveTemporaries(entry.first.empty() ? fs::path(".") : entry.first,
                          [&](std::string_view target) { return names.contains(target); });
    }
}

void RemoveStrayTemporariesIn(const std::string& folder) {
    RemoveTemporaries(FsPath(folder), [](std::string_view) { return true; });
}
