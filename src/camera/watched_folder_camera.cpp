#include "camera/watched_folder_camera.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "base/file_system.h"
#include "camera/photo_delivery.h"
#include "camera/reentry_guard.h"
#include "picture/jpeg_complete.h"
#include "picture/picture_file.h"
#include "ports/messages.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

namespace {

// The whole file, or false when it cannot be read or is too large to be a photograph. Only
// a regular file is a photograph: a link left in a shared folder may lead to any picture of
// the user's, a named pipe would never end.
bool ReadPhotograph(const std::string& path, FileBytes& bytes) {
    const FileHandle file = OpenFile(path, "rb", Links::kRefuse);
    return file && ReadWholeFile(file.get(), kMaxPictureBytes, bytes);
}

std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

WatchedFolderCamera::WatchedFolderCamera(Workspace& workspace) : workspace_(workspace) {}

bool WatchedFolderCamera::Open() {
    const std::string setting =
        workspace_.Settings().ReadText("CAPTURE", "WATCH_DIR", "", kPathCapacity);
    folder_ = SettingFolder(workspace_.ExeFolder, setting);
    lost_ = false;
    waiting_.clear();
    ownWrites_.clear();
    filledLastSlot_.clear();
    leftInFolder_ = 0;
    if (folder_.empty() || !IsDirectory(folder_) || !events_.Start(folder_)) {
        workspace_.Tell(195, MessageButtons::Ok, {setting});
        return false;
    }
    return true;
}

void WatchedFolderCamera::Close() {
    events_.Stop();
    waiting_.clear();
}

void WatchedFolderCamera::Lost() {
    Close();
    lost_ = true;
}

bool WatchedFolderCamera::Shoot() {
    if (lost_) return false;
    ShowStatus(196, folder_);
    return true;
}

void WatchedFolderCamera::Poll() {
    if (lost_ || polling_) return;
    const ReentryGuard guard(polling_);
    const FolderEvents::News news = events_.Read();
    Queue(news.completed);
    if (news.folderGone) {
        workspace_.CameraLost();
        return;
    }
    if (!filledLastSlot_.empty() && !LastSlotFilled()) {
        filledLastSlot_.clear();
        leftInFolder_ = 0;
    }
    for (int i = 0; i < kWatchPhotosPerStep && !waiting_.empty() && !lost_; ++i) {
        const std::string name = waiting_.front();
        waiting_.pop_front();
        Take(name);
    }
}

void WatchedFolderCamera::Queue(const std::vector<std::string>& completed) {
    std::vector<std::string> ownWrites;
    ownWrites.swap(ownWrites_);
    for (const std::string& name : completed) {
        if (!HasJpegExtension(name)) continue;
        const auto own =
            std::find(ownWrites.begin(), ownWrites.end(), Canonical(JoinPath(folder_, name)));
        if (own != ownWrites.end()) {
            ownWrites.erase(own);
            continue;
        }
        // A file completed twice before it was taken is one photograph.
        if (std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end()) {
            waiting_.push_back(name);
        }
    }
}

bool WatchedFolderCamera::LastSlotFilled() const {
    const Workspace& ws = workspace_;
    return ws.controller.AutoForward != 0 && ws.openPage.SlotCount > 0 &&
           ws.openPage.CurrentSlot == ws.openPage.SlotCount - 1 &&
           ws.openPage.SlotPaths[static_cast<size_t>(ws.openPage.CurrentSlot)] == filledLastSlot_;
}

void WatchedFolderCamera::Take(const std::string& name) {
    if (!filledLastSlot_.empty() && LastSlotFilled()) {
        ++leftInFolder_;
        ShowStatus(198, std::to_string(leftInFolder_));
        return;
    }
    FileBytes bytes;
    // A file removed again before its turn was no photograph to take.
    if (!ReadPhotograph(JoinPath(folder_, name), bytes)) return;
    if (!IsCompleteJpeg(bytes.View())) {
        ShowStatus(197, name);
        EnableCaptureAgain(workspace_);
        return;
    }
    Workspace& ws = workspace_;
    const int slot = ws.openPage.CurrentSlot;
    std::string capture;
    // The original stays in the folder, so its copy need not wait for the disk.
    const Delivery delivery =
        DeliverPhotograph(ws, bytes.View(), AtomicFile::Durability::kUnsynced, &capture);
    if (delivery == Delivery::NotStored) return;
    ownWrites_.push_back(Canonical(capture));
    if (delivery == Delivery::Stored) return;
    const std::string& slotPath = ws.openPage.SlotPaths[static_cast<size_t>(slot)];
    ownWrites_.push_back(Canonical(slotPath));
    if (delivery == Delivery::Imported && ws.controller.AutoForward != 0 &&
        ws.openPage.CurrentSlot == slot && slot == ws.openPage.SlotCount - 1) {
        filledLastSlot_ = slotPath;
    }
}

void WatchedFolderCamera::ShowStatus(int messageId, const std::string& argument) {
    if (workspace_.View != nullptr) {
        workspace_.View->ShowStatusMessage(messageId, {argument});
    }
}
