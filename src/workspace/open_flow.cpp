#include "base/file_system.h"
#include "camera/capture_file.h"
#include "page/file_drop.h"
#include "picture/picture_file.h"
#include "picture/picture_format.h"
#include "ports/dialogs.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* kPageFilter =
    "すべてのWebページ (*.htm,*html,*mht,*mhtml)|*.htm;*.html;*.mht;*.mhtml||";

// JPEG pictures first, then every photograph's format, then the web pages.
std::string PictureAndPageFilter() {
    return std::string("JPEG(*.jpg,*.jpeg)|*.jpg;*.jpeg|写真 (JPEG,PNG,TIFF,HEIF,RAW)|") +
           PhotographPatterns() + "|" + kPageFilter;
}

// A name whose extension begins with j or J (.jpg, .jpeg, .jfif) is a picture, and so is a
// photograph as a drop on the window recognises it, by its name or its content.
bool IsPicture(const std::string& path) {
    const size_t dot = path.rfind('.');
    return (dot != std::string::npos && dot + 1 < path.size() &&
            (path[dot + 1] == 'j' || path[dot + 1] == 'J')) ||
           KindOfDroppedFile(path) == DroppedFile::kPicture;
}

}  // namespace

bool Workspace::OpenPicture(const std::string& path) {
    // A picture needs a slot to go into.
    if (openPage.SlotCount == 0) {
        Tell(138);
        return false;
    }
    // The slot's own capture file is already where it would be copied to.
    if (IsSameFile(path, CaptureFileName())) return true;
    // Read as the capture copy will be, by its content or else as JPEG whatever the chosen
    // name (.jfif): a file that is no picture never replaces a good capture.
    SlotPhotograph photo;
    if (!ReadSlotPhotograph(path, PictureKind::kJpeg, photo)) return false;
    // Like a delivered photograph, the copy gets a capture file of its own.
    CaptureFile copy(*this, CaptureExtension(path, FormatOfFile(path)));
    if (!copy.Open() || !CopyFileContent(path, copy.Stream(), kMaxPictureBytes) || !copy.Commit()) {
        Tell(146);
        return false;
    }
    return ImportSlotPhotograph(photo, true);
}

void Workspace::OpenPageOrPicture() {
    if (ports.dialogs == nullptr) return;
    const bool pageOpen = openPage.SlotCount != 0;
    const std::optional<std::string> chosen = ports.dialogs->ChooseFileToOpen(
        pageOpen ? "jpg" : "htm", ParseFileFilters(pageOpen ? PictureAndPageFilter() : kPageFilter),
        {});
    if (chosen) OpenChosenFile(*chosen);
}

void Workspace::OpenChosenFile(const std::string& path) {
    if (IsPicture(path)) {
        OpenPicture(path);
        return;
    }
    if (Tell(166, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
        LoadPage(path, true);
    }
}
