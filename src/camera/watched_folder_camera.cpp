#include "camera/watched_folder_camera.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "base/file_system.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/photo_delivery.h"
#include "camera/reentry_guard.h"
#include "picture/jpeg_complete.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "ports/messages.h"
#include "ports/view_host.h"

namespace {

// The whole file, or false when it cannot be read or is too large to be a photograph. Only
// a regular file is a photograph: a link left in a shared folder may lead to any picture of
// the user's, a named pipe would never end.
bool ReadPhotograph(const std::string& path, FileBytes& bytes) {
    const FileHandle file = OpenFile(path, "rb", Links::kRefuse);
    return file && ReadWholeFile(file.get(), kMaxPictureBytes, bytes);
}

// The name without its extension.
std::string Stem(const std::string& name) {
    return name.substr(0, name.rfind('.'));
}

// Whether the folder holds a picture of the name `stem` that is no RAW file (JPEG, HEIF…),
// as a camera set to RAW+JPEG writes beside its RAW file.
bool HasPicturePartner(const std::string& folder, const std::string& stem) {
    for (const std::string_view extension : PictureExtensions()) {
        std::string upper(extension);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& spelling : {std::string(extension), upper}) {
            if (IsRegularFile(JoinPath(folder, stem + "." + spelling))) return true;
        }
    }
    return false;
}

std::string Canonical(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

WatchedFolderCamera::WatchedFolderCamera(CameraHost& host, std::string exeFolder)
    : host_(host), exeFolder_(std::move(exeFolder)) {}

bool WatchedFolderCamera::Open() {
    const std::string setting =
        host_.Settings().ReadText("CAPTURE", "WATCH_DIR", "", kPathCapacity);
    folder_ = SettingFolder(exeFolder_, setting);
    lost_ = false;
    waiting_.clear();
    waitingForJpeg_.clear();
    ownWrites_.clear();
    filledLastSlot_.clear();
    leftInFolder_ = 0;
    if (folder_.empty() || !IsDirectory(folder_) || !events_.Start(folder_)) {
        host_.Tell(195, MessageButtons::Ok, {setting});
        return false;
    }
    return true;
}

void WatchedFolderCamera::Close() {
    events_.Stop();
    waiting_.clear();
    waitingForJpeg_.clear();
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
    EndWaitsForJpeg();
    if (news.folderGone) {
        host_.CameraLost();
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
        // By the name's extension: programs that write a file under a temporary name and
        // then rename it would otherwise have it taken twice. Its content then decides how it
        // is read.
        if (!HasPhotographExtension(name)) continue;
        const auto own =
            std::find(ownWrites.begin(), ownWrites.end(), Canonical(JoinPath(folder_, name)));
        if (own != ownWrites.end()) {
            ownWrites.erase(own);
            continue;
        }
        if (HasRawExtension(name)) {
            const bool known =
                std::any_of(waitingForJpeg_.begin(), waitingForJpeg_.end(),
                            [&name](const WaitForJpeg& w) { return w.name == name; });
            if (!known) waitingForJpeg_.push_back({name, 0});
            continue;
        }
        // A file completed twice before it was taken is one photograph.
        if (std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end()) {
            waiting_.push_back(name);
        }
    }
}

void WatchedFolderCamera::EndWaitsForJpeg() {
    for (WaitForJpeg& wait : waitingForJpeg_) ++wait.ticks;
    while (!waitingForJpeg_.empty() && waitingForJpeg_.front().ticks >= kWatchQuietStepsForJpeg) {
        const std::string name = waitingForJpeg_.front().name;
        waitingForJpeg_.pop_front();
        // The JPEG of a RAW+JPEG pair is the photograph; the RAW file stays in the folder.
        if (HasPicturePartner(folder_, Stem(name))) continue;
        if (std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end()) {
            waiting_.push_back(name);
        }
    }
}

bool WatchedFolderCamera::LastSlotFilled() const {
    const CameraTarget target = host_.CurrentTarget();
    return target.autoForward && target.LastSlot() && target.slotFile == filledLastSlot_;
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
    // Only a JPEG file tells where it ends; the other formats' readers refuse a cut one.
    const PictureFormat format =
        FormatOf(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size);
    if (!IsPhotographFormat(format) ||
        (format == PictureFormat::kJpeg && !IsCompleteJpeg(bytes.View()))) {
        ShowStatus(197, name);
        host_.AllowCapture(true);
        return;
    }
    const CameraTarget before = host_.CurrentTarget();
    std::string capture;
    // The original stays in the folder, so its copy need not wait for the disk.
    const Delivery delivery =
        DeliverPhotograph(host_, bytes.View(), AtomicFile::Durability::kUnsynced, &capture, name);
    if (delivery == Delivery::NotStored) return;
    ownWrites_.push_back(Canonical(capture));
    if (delivery == Delivery::Stored) return;
    ownWrites_.push_back(Canonical(before.slotFile));
    if (delivery == Delivery::Imported && before.autoForward && before.LastSlot() &&
        host_.CurrentTarget().slot == before.slot) {
        filledLastSlot_ = before.slotFile;
    }
}

void WatchedFolderCamera::ShowStatus(int messageId, const std::string& argument) {
    host_.ShowStatus(messageId, argument);
}
