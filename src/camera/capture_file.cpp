#include "camera/capture_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/file_system.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/folder_lock.h"

namespace {

// More stamps or copies than any number of sessions in one second or shots during one
// dialog could use: past it, the folder is not one to keep trying in.
constexpr int kMaxNameAttempts = 10000;
// The longest suffix number NextStamp counts on; a longer one is not one of ours.
constexpr size_t kMaxSuffixDigits = 6;

std::string FileNameOf(const std::string& path) {
    return PathText(FsPath(path).filename());
}

}  // namespace

std::string CaptureName(const std::string& stamp, int slot) {
    char number[16];
    std::snprintf(number, sizeof number, "_%04d", slot + 1);
    return stamp + number + ".JPG";
}

std::string NextStamp(const std::string& stamp) {
    const size_t dash = stamp.rfind('-');
    if (dash != std::string::npos) {
        const std::string digits = stamp.substr(dash + 1);
        if (!digits.empty() && digits.size() <= kMaxSuffixDigits &&
            std::all_of(digits.begin(), digits.end(),
                        [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return stamp.substr(0, dash + 1) + std::to_string(std::stoi(digits) + 1);
        }
    }
    return stamp + "-2";
}

bool StampInUse(const std::string& folder, const std::string& stamp, const std::string& except) {
    const std::string prefix = stamp + "_";
    std::error_code error;
    std::filesystem::directory_iterator it(FsPath(folder), error);
    if (error) return false;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = PathText(entry.path().filename());
        if (name.starts_with(prefix) && name != except) return true;
    }
    return false;
}

CaptureFile::CaptureFile(CameraHost& host)
    : host_(host),
      slot_(host.NextPhotoSlot()),
      nameSlot_(host.CaptureNameSlot()),
      path_(host.CaptureFileNameFor(nameSlot_)),
      file_(path_) {}

std::string CaptureFile::NameUnder(const std::string& stamp, int copy) const {
    const std::string name = CaptureName(stamp, nameSlot_);
    if (copy < 2) return name;
    const size_t extension = name.rfind('.');
    return name.substr(0, extension) + "-" + std::to_string(copy) + name.substr(extension);
}

bool CaptureFile::Commit(AtomicFile::Durability durability) {
    if (!host_.SessionStampIsOwn()) return CommitClaimingStamp(durability);
    if (slot_ < 0) return CommitAsCopy(durability);
    return file_.Commit(durability);
}

bool CaptureFile::CommitClaimingStamp(AtomicFile::Durability durability) {
    const std::string& folder = host_.CaptureState().CaptureFolder;
    const FolderLock lock(folder);
    const std::string ownTemporary = FileNameOf(file_.TempPath());
    std::string stamp = host_.CaptureState().SessionStamp;
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt, stamp = NextStamp(stamp)) {
        if (StampInUse(folder, stamp, ownTemporary)) continue;
        const std::string name = JoinPath(folder, NameUnder(stamp, slot_ >= 0 ? 0 : 2));
        switch (file_.CommitWithoutReplacing(name, durability)) {
            case AtomicFile::Placement::kPlaced:
                path_ = name;
                host_.TakeSessionStamp(stamp);
                return true;
            case AtomicFile::Placement::kTaken:
                continue;
            case AtomicFile::Placement::kFailed:
                return false;
        }
    }
    return false;
}

bool CaptureFile::CommitAsCopy(AtomicFile::Durability durability) {
    for (int copy = 2; copy < kMaxNameAttempts; ++copy) {
        const std::string name = JoinPath(host_.CaptureState().CaptureFolder,
                                          NameUnder(host_.CaptureState().SessionStamp, copy));
        switch (file_.CommitWithoutReplacing(name, durability)) {
            case AtomicFile::Placement::kPlaced:
                path_ = name;
                return true;
            case AtomicFile::Placement::kTaken:
                continue;
            case AtomicFile::Placement::kFailed:
                return false;
        }
    }
    return false;
}
