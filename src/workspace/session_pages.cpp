#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "camera/capture_file.h"
#include "workspace/workspace.h"

namespace {

// The capture files of stamp S belong to the page whose path .pages/S.page in the capture
// folder holds; the folder is hidden, so that the user's capture folder shows photographs.
constexpr std::string_view kPageRecords = ".pages";
constexpr std::string_view kPageRecordEnd = ".page";
// A path as long as the system allows, with room to tell a longer text apart.
constexpr size_t kLongestRecord = 4096;

std::string RecordedPage(const std::string& path) {
    const FileHandle file = OpenFile(path, "rb");
    FileBytes bytes;
    if (file == nullptr || !ReadWholeFile(file.get(), kLongestRecord, bytes)) return {};
    return std::string(bytes.View());
}

}  // namespace

void Workspace::RecordSessionPage() const {
    if (session.SessionPage.empty() || capture.SessionStamp.empty()) return;
    const std::string folder = JoinPath(capture.CaptureFolder, kPageRecords);
    const std::string record = JoinPath(folder, capture.SessionStamp + std::string(kPageRecordEnd));
    if (RecordedPage(record) == session.SessionPage) return;
    // Without the note only this session's own capture files can be trimmed again.
    if (MakeFolder(folder)) WriteFileAtomically(record, session.SessionPage);
}

std::string Workspace::TrimCaptureFor(int slot) const {
    const std::string own = CaptureFileNameFor(slot);
    if (IsRegularFile(own)) return own;
    if (session.SessionPage.empty()) return {};
    const std::string folder = JoinPath(capture.CaptureFolder, kPageRecords);
    const std::vector<std::string> records = FilesMatching(folder, "", kPageRecordEnd);
    // Stamps sort by time: the newest session first.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const std::string stamp = it->substr(0, it->size() - kPageRecordEnd.size());
        if (stamp == capture.SessionStamp ||
            RecordedPage(JoinPath(folder, *it)) != session.SessionPage) {
            continue;
        }
        const std::string earlier = JoinPath(capture.CaptureFolder, CaptureName(stamp, slot));
        if (IsRegularFile(earlier)) return earlier;
    }
    return {};
}
