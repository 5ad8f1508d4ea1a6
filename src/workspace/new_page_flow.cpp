/*
 * Turns a template into a web page with placeholder pictures and opens it as the current page.
 * InitNewPageDialog fills the dialog and lets ChooseTemplate settle on a template that
 * ProbeTemplate can read; FinishNewPageDialog checks the picture count, asks for the target file
 * and hands over to MakePageFromTemplate. The steps share newPage.TemplatePath and the size in
 * slotPicture, so a template must be taken before the page is written. The enabled state of the
 * count edit carries the probe's finding from one step to the other.
 */
#include <string>
#include <string_view>

#include "base/field_number.h"
#include "base/file_system.h"
#include "base/text_format.h"
#include "page/file_url.h"
#include "page/page_reader.h"
#include "page/page_scanner.h"
#include "page/template_page.h"
#include "page/template_writer.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "ports/dialogs.h"
#include "workspace/workspace.h"

namespace {

constexpr size_t kLineBuffer = 1024;
constexpr size_t kTitleBytes = 259;
constexpr int kInitialPictureCount = 10;
constexpr const char* kPageFilter =
    "すべてのWebページ (*.htm,*html,*mht,*mhtml)|*.htm;*.html;*.mht;*.mhtml||";

// `at` must not lie past the end of `text`, or the unsigned subtraction wraps round. Only A to Z
// are folded, and `lowerLetters` has to be in lower case already.
bool LettersAt(std::string_view text, size_t at, std::string_view lowerLetters) {
    if (text.size() - at < lowerLetters.size()) return false;
    for (size_t i = 0; i < lowerLetters.size(); ++i) {
        const char c = text[at + i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != lowerLetters[i]) return false;
    }
    return true;
}

// A colon anywhere also counts, as in a drive letter or a URL: "C:\a.htm" is taken as it stands,
// while "template/a.htm" is joined to the program's folder.
bool IsFullPath(std::string_view path) {
    return path.starts_with('/') || path.find(':') != std::string_view::npos;
}

}  // namespace

void Workspace::NewPage() {
    if (ports.dialogs == nullptr || ports.dialogs->RunNewPageDialog(*this)) return;
    // InitNewPageDialog has put the default size into slotPicture. When the dialog ends without a
    // page, the controller's size edits give the slot's size back; without widgets both sides stay
    // as they are.
    controller.EnteredSize(slotPicture.SlotWidth, slotPicture.SlotHeight);
}

// ControlsUpdating stays set while the edits are filled and must be cleared on both ways out, or
// the user's later input would pass for the program's own.
void Workspace::InitNewPageDialog(DialogControls& dialog) {
    controller.ControlsUpdating = true;
    const std::string value = Settings().ReadText("WEB", "TEMPLATE_FILE", "", kPathCapacity);
    std::string path;
    if (value.empty()) {
        // With no stored template the path stays empty, which sends ChooseTemplate straight to the
        // file chooser.
        Tell(143);
    } else if (IsFullPath(value)) {
        path = value;
    } else {
        newPage.TemplatePath = JoinPath(folders.ExeFolder, value);
        path = newPage.TemplatePath;
    }
    if (!ChooseTemplate(dialog, path, false)) {
        controller.ControlsUpdating = false;
        dialog.PostCloseRequest();
        return;
    }
    dialog.SetText(control::kPictureCount, std::to_string(kInitialPictureCount));
    slotPicture.SlotWidth = pictureSettings.DefaultWidth;
    dialog.SetText(control::kWidth, std::to_string(slotPicture.SlotWidth));
    slotPicture.SlotHeight = pictureSettings.DefaultHeight;
    dialog.SetText(control::kHeight, std::to_string(slotPicture.SlotHeight));
    dialog.SetChecked(control::kFixRatio, controller.FixRatio != 0);
    ShowRatioText(dialog);
    controller.ControlsUpdating = false;
}

// `announce` is false for the template from the settings, so a missing picture block is told only
// for one the user has just chosen. False comes back when the chooser is cancelled or there are no
// dialogs.
bool Workspace::ChooseTemplate(DialogControls& dialog, std::string path, bool announce) {
    // An unreadable choice asks again, until a template is taken or the chooser is cancelled.
    for (;;) {
        if (!path.empty()) {
            std::string title;
            bool hasPictureBlock = false;
            if (ProbeTemplate(path, title, hasPictureBlock)) {
                dialog.SetText(control::kTemplateTitle, title.empty() ? path : title);
                newPage.TemplatePath = path;
                if (announce && !hasPictureBlock) Tell(171);
                // FinishNewPageDialog checks the count only while this edit is enabled, so the
                // state set here decides whether the count matters.
                dialog.Enable(control::kPictureCount, hasPictureBlock);
                dialog.Show(control::kPictureCountPrompt, hasPictureBlock);
                return true;
            }
            Tell(142);
        }
        if (ports.dialogs == nullptr) return false;
        const std::optional<std::string> chosen = ports.dialogs->ChooseFileToOpen(
            "htm", ParseFileFilters(kPageFilter), JoinPath(folders.ExeFolder, "template"));
        if (!chosen) return false;
        path = *chosen;
        announce = true;
    }
}

// Reads the template piece by piece and looks behind each '<' for the title or a picture block.
// False means that the file cannot be opened; a file with neither still succeeds, with an empty
// title and no block.
bool Workspace::ProbeTemplate(const std::string& path, std::string& title,
                              bool& hasPictureBlock) const {
    const FileHandle input = OpenFile(path, "rb");
    if (!input) return false;
    title.clear();
    hasPictureBlock = false;
    PageReader reader(input.get());
    std::string line;
    while (line.clear(), reader.ReadPiece(line, kLineBuffer)) {
        for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
            if (LettersAt(line, at + 1, "title")) {
                // Seven characters make up "<title>": in "<title>Shop</title>" the text starts at
                // 7 and ends before the next '<' at 11, giving "Shop". Both ends are held to the
                // piece's length, as the tag may be its last text.
                const size_t start = std::min(at + 7, line.size());
                const size_t end = std::min(line.find_first_of("<\r\n", start), line.size());
                title = Utf8Prefix(std::string_view(line).substr(start, end - start), kTitleBytes);
                break;
            }
            if (LettersAt(line, at + 1, "vextrona") && at + 9 < line.size() &&
                line[at + 9] == '_') {
                // '<' and the eight letters put the underscore at at + 9 and the block's word at
                // at + 10. The bounds check before it keeps at + 10 within what LettersAt accepts.
                if (LettersAt(line, at + 10, "picture")) hasPictureBlock = true;
                break;
            }
        }
    }
    return true;
}

// Without a dialog only the controller's size and ratio setting are taken over. True means that a
// target file was chosen and the page attempted; MakePageFromTemplate tells the user of a failure
// itself.
bool Workspace::FinishNewPageDialog(DialogControls* dialog) {
    if (dialog == nullptr) {
        if (controller.EnteredSize(slotPicture.SlotWidth, slotPicture.SlotHeight))
            controller.TakeFixRatio();
        return false;
    }
    controller.ShowFixRatio();
    const int count = SignedField(*dialog, control::kPictureCount);
    // A page without pictures has nothing to shoot; the preview cannot jump to a slot beyond
    // the largest number, and so many placeholders would keep the window busy for minutes. A
    // fixed template does not use the count.
    if ((count < 1 || count > kLargestSlotNumber) && dialog->Enabled(control::kPictureCount)) {
        Tell(175);
        return false;
    }
    if (ports.dialogs == nullptr) return false;
    const std::optional<std::string> chosen =
        ports.dialogs->ChooseFileToSave("htm", ParseFileFilters(kPageFilter));
    if (!chosen) return false;
    MakePageFromTemplate(*chosen, count);
    return true;
}

// The order matters: writing the page yields the name pattern, the pictures must exist before
// LoadPage scans the page, and the template becomes the stored choice only after the page has
// loaded.
bool Workspace::MakePageFromTemplate(const std::string& page, int count) {
    std::string pattern;
    if (!WriteTemplatePage(page, pattern, count)) {
        Tell(144);
        return false;
    }
    // The pattern filled in with 1 names the first picture, beside the page; PlaceholderNames
    // works out the series from that name.
    const std::string firstPicture = PageFolder(page) + FormatText(pattern, {1LL});
    if (!MakePlaceholders(firstPicture, count, slotPicture.SlotWidth, slotPicture.SlotHeight)) {
        Tell(145);
        return false;
    }
    if (!LoadPage(page, true)) return false;
    Settings().WriteText("WEB", "TEMPLATE_FILE", newPage.TemplatePath);
    return true;
}

bool Workspace::WriteTemplatePage(const std::string& path, std::string& pattern, int count) {
    return WritePageFromTemplate({newPage.TemplatePath, Now(), messenger}, path, pattern, count);
}
