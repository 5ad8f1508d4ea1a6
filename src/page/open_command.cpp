#include "picture/picture_file.h"
#include "ports/dialogs.h"
#include "workspace/atomic_file.h"
#include "workspace/file_system.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* kPictureAndPageFilter =
    "JPEG(*.jpg,*.jpeg)|*.jpg;*.jpeg|すべてのWebページ (*.htm,*html,*mht,*mhtml)|"
    "*.htm;*.html;*.mht;*.mhtml||";
constexpr const char* kPageFilter =
    "すべてのWebページ (*.htm,*html,*mht,*mhtml)|*.htm;*.html;*.mht;*.mhtml||";

// A name whose extension begins with j or J (.jpg, .jpeg, .jfif) is a picture.
bool IsPictureName(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && dot + 1 < path.size() &&
           (path[dot + 1] == 'j' || path[dot + 1] == 'J');
}

}  // namespace

bool Workspace::OpenPicture(const std::string& path) {
    // A picture needs a slot to go into.
    if (SlotCount == 0) {
        Tell(138);
        return false;
    }
    const std::string captureFile = CaptureFileName();
    // The slot's own capture file is already where it would be copied to.
    if (IsSameFile(path, captureFile)) return true;
    if (!CopyFileAtomically(path, captureFile, kMaxPictureBytes)) {
        Tell(146);
        return false;
    }
    // The copy is read, not the chosen file: its .JPG name makes it a JPEG to the reader
    // also when the chosen name ends otherwise (.jfif).
    return ImportSlotPicture(captureFile, false);
}

void Workspace::OpenPageOrPicture() {
    if (ports.dialogs == nullptr) return;
    const bool pageOpen = SlotCount != 0;
    const std::optional<std::string> chosen = ports.dialogs->ChooseFileToOpen(
        pageOpen ? "jpg" : "htm", ParseFileFilters(pageOpen ? kPictureAndPageFilter : kPageFilter),
        {});
    if (!chosen) return;

    if (IsPictureName(*chosen)) {
        OpenPicture(*chosen);
        return;
    }
    if (Tell(166, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
        LoadPage(*chosen, true);
    }
}
