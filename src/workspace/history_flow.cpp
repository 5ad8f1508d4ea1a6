#include <span>
#include <string>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "picture/picture_file.h"
#include "picture/slot_variants.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* kHistoryFolderName = "history";

// The bytes of the slot's file before it is replaced; empty when there is none.
std::string FileContent(const std::string& path) {
    FileHandle file = OpenFile(path, "rb");
    FileBytes bytes;
    if (!file || !ReadWholeFile(file.get(), kMaxPictureBytes, bytes)) return {};
    return std::string(bytes.View());
}

// A history that cannot be written is told once, until one is written again.
void HistoryWritten(Workspace& ws, bool written) {
    if (written) {
        ws.undo.HistoryFailureTold = false;
    } else if (!ws.undo.HistoryFailureTold) {
        ws.undo.HistoryFailureTold = true;
        ws.Tell(250);
    }
}

}  // namespace

SlotHistory& Workspace::PageHistory() {
    undo.History.Use(JoinPath(capture.CaptureFolder, kHistoryFolderName), capture.SessionStamp,
                     undo.Limits);
    return undo.History;
}

void Workspace::ShowHistoryState() {
    const bool slot = CurrentSlotHasFile();
    undo.UndoAvailable = slot && PageHistory().CanUndo(openPage.CurrentSlot) ? 1 : 0;
    undo.RedoAvailable = slot && PageHistory().CanRedo(openPage.CurrentSlot) ? 1 : 0;
}

bool Workspace::StoreSlotFile(const PictureSurface& picture, const SlotFileWriter& write,
                              bool edited) {
    if (!CurrentSlotHasFile()) return false;
    const int slot = openPage.CurrentSlot;
    const std::string& path = openPage.SlotPaths[static_cast<size_t>(slot)];
    SlotHistory& history = PageHistory();
    // The picture the slot had is the first step of its history.
    const std::string before = history.Empty(slot) ? FileContent(path) : std::string();
    const bool beforeEdited = edits.SlotEdits.IsEdited(path);
    SlotVariantFiles variants;
    if (!variants.Write(picture, openPage.VariantsOf(slot), JpegQuality()) || !write(path) ||
        !variants.Commit()) {
        return false;
    }
    HistoryWritten(*this, history.Record(slot, before, beforeEdited, path, edited));
    ShowHistoryState();
    return true;
}

bool Workspace::StepSlotHistory(int offset) {
    if (!CurrentSlotHasFile()) return false;
    const int slot = openPage.CurrentSlot;
    const std::string& path = openPage.SlotPaths[static_cast<size_t>(slot)];
    SlotHistory& history = PageHistory();
    const std::string step = history.StepFile(slot, offset);
    if (step.empty()) return false;
    // The step's own bytes: going back and forth never re-encodes the picture. The page's
    // other sizes of it are made again from its pixels.
    SlotVariantFiles variants;
    const std::span<const std::string> sizes = openPage.VariantsOf(slot);
    PictureSurface stepPicture;
    if ((!sizes.empty() && (!ReadPictureFile(step, stepPicture) ||
                            !variants.Write(stepPicture, sizes, JpegQuality()))) ||
        !CopyFileAtomically(step, path, kMaxPictureBytes) || !variants.Commit()) {
        Tell(138);
        return false;
    }
    edits.SlotEdits.Restored(path, history.StepEdited(slot, offset));
    HistoryWritten(*this, history.Move(slot, offset));
    if (browser.UpdateBrowser == 1) ShowPageInBrowser();
    LoadSlotPicture();
    // The controller shows the size the slot has again.
    controller.ControlsUpdating = true;
    controller.ShowSize(slotPicture.SlotWidth, slotPicture.SlotHeight);
    controller.ControlsUpdating = false;
    DrawView();
    ShowHistoryState();
    return true;
}
