/*
 * Picks names for photographs' capture files and puts the written file in place under them. The
 * constructor asks the host for the slot and builds a provisional path, and the caller then fills
 * the temporary file before calling Commit. Commit takes one of three routes: claim a stamp for a
 * session that has none of its own yet, store a numbered copy for a photograph without a slot, or
 * replace the slot's earlier shot. The free functions hold the naming scheme that both the writing
 * and the later lookup of a slot's file depend on.
 */
#include "camera/capture_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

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

std::string UpperCase(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char may hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Every extension CaptureExtension gives but .JPG.
const std::vector<std::string>& CaptureExtensions() {
    // Built once, on first use. An extension missing here would be found neither by
    // ExistingCaptureFile nor by RemoveOtherFormats, and both treat .JPG separately.
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> list{".RAW"};
        for (const std::string_view extension : PhotographExtensions()) {
            if (extension != "jpg") list.push_back("." + UpperCase(std::string(extension)));
        }
        return list;
    }();
    return extensions;
}

// `path` with its extension replaced.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/shot" has no extension, so the new
    // one is appended.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

}  // namespace

std::string CaptureName(const std::string& stamp, int slot, const std::string& extension) {
    char number[16];
    // Four digits are a minimum, not a limit: slot 4 gives _0005 and slot 12344 gives _12345.
    std::snprintf(number, sizeof number, "_%04d", slot + 1);
    return stamp + number + extension;
}

std::string CaptureExtension(const std::string& source, PictureFormat format) {
    if (format == PictureFormat::kJpeg || format == PictureFormat::kUnknown) return ".JPG";
    // The source's own extension wins over the detected format, so the switch below serves only
    // names without a known photograph extension.
    if (HasPhotographExtension(source)) {
        return "." + UpperCase(source.substr(source.rfind('.') + 1));
    }
    switch (format) {
        case PictureFormat::kPng:
            return ".PNG";
        case PictureFormat::kTiff:
            return ".TIF";
        case PictureFormat::kHeif:
            return ".HEIC";
        default:
            return ".RAW";
    }
}

std::string ExistingCaptureFile(const std::string& folder, const std::string& stamp, int slot) {
    const std::string jpeg = JoinPath(folder, CaptureName(stamp, slot));
    if (IsRegularFile(jpeg)) return jpeg;
    for (const std::string& extension : CaptureExtensions()) {
        const std::string path = JoinPath(folder, CaptureName(stamp, slot, extension));
        if (IsRegularFile(path)) return path;
    }
    // Nothing was found, so this path names no existing regular file; callers cannot take the
    // result as proof of one.
    return jpeg;
}

std::string NextStamp(const std::string& stamp) {
    const size_t dash = stamp.rfind('-');
    if (dash != std::string::npos) {
        const std::string digits = stamp.substr(dash + 1);
        // The digit limit keeps stoi within int. "s-2" becomes "s-3", while "s" and "s-1234567"
        // each get "-2" appended.
        if (!digits.empty() && digits.size() <= kMaxSuffixDigits &&
            std::all_of(digits.begin(), digits.end(),
                        [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return stamp.substr(0, dash + 1) + std::to_string(std::stoi(digits) + 1);
        }
    }
    return stamp + "-2";
}

bool StampInUse(const std::string& folder, const std::string& stamp, const std::string& except) {
    // The underscore keeps stamp "s" from matching the files of "s-2".
    const std::string prefix = stamp + "_";
    std::error_code error;
    std::filesystem::directory_iterator it(FsPath(folder), error);
    // A folder that cannot be listed counts as holding no file of the stamp.
    if (error) return false;
    for (const std::filesystem::directory_entry& entry : it) {
        const std::string name = PathText(entry.path().filename());
        if (name.starts_with(prefix) && name != except) return true;
    }
    return false;
}

// The initialisers rely on the member order in the class: path_ needs nameSlot_, and file_ needs
// path_.
CaptureFile::CaptureFile(CameraHost& host, const std::string& extension)
    : host_(host),
      slot_(host.NextPhotoSlot()),
      nameSlot_(host.CaptureNameSlot()),
      extension_(extension),
      path_(WithExtension(host.CaptureFileNameFor(nameSlot_), extension)),
      file_(path_) {}

std::string CaptureFile::NameUnder(const std::string& stamp, int copy) const {
    const std::string name = CaptureName(stamp, nameSlot_, extension_);
    if (copy < 2) return name;
    const size_t extension = name.rfind('.');
    return name.substr(0, extension) + "-" + std::to_string(copy) + name.substr(extension);
}

bool CaptureFile::Commit(AtomicFile::Durability durability) {
    if (!host_.SessionStampIsOwn()) return CommitClaimingStamp(durability);
    if (slot_ < 0) return CommitAsCopy(durability);
    if (!file_.Commit(durability)) return false;
    // Only after a successful commit, so that a failed write leaves the earlier shot in its other
    // format.
    RemoveOtherFormats();
    return true;
}

void CaptureFile::RemoveOtherFormats() const {
    const std::string& folder = host_.CaptureState().CaptureFolder;
    const std::string& stamp = host_.CaptureState().SessionStamp;
    for (const std::string& extension : CaptureExtensions()) {
        if (extension == extension_) continue;
        std::error_code error;
        std::filesystem::remove(JoinPath(folder, CaptureName(stamp, nameSlot_, extension)), error);
    }
    if (extension_ != ".JPG") {
        std::error_code error;
        std::filesystem::remove(JoinPath(folder, CaptureName(stamp, nameSlot_)), error);
    }
}

bool CaptureFile::CommitClaimingStamp(AtomicFile::Durability durability) {
    const std::string& folder = host_.CaptureState().CaptureFolder;
    // Held until return, because the scan for a free stamp and the placing of the file together
    // make up the claim.
    const FolderLock lock(folder);
    // This photograph's own temporary file must not make the stamp look taken.
    const std::string ownTemporary = FileNameOf(file_.TempPath());
    std::string stamp = host_.CaptureState().SessionStamp;
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt, stamp = NextStamp(stamp)) {
        if (StampInUse(folder, stamp, ownTemporary)) continue;
        // Copy 0 gives the plain name; a photograph without a slot starts at "-2" even in a new
        // session.
        const std::string name = JoinPath(folder, NameUnder(stamp, slot_ >= 0 ? 0 : 2));
        switch (file_.CommitWithoutReplacing(name, durability)) {
            case AtomicFile::Placement::kPlaced:
                path_ = name;
                host_.TakeSessionStamp(stamp);
                return true;
            case AtomicFile::Placement::kTaken:
                // Continues the for loop, which moves on to the next stamp.
                continue;
            case AtomicFile::Placement::kFailed:
                return false;
        }
    }
    return false;
}

bool CaptureFile::CommitAsCopy(AtomicFile::Durability durability) {
    // Tries S_0005-2.JPG, then S_0005-3.JPG and on, until a name is free; existing copies are
    // never replaced.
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
