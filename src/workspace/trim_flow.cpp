#include <string>
#include <utility>

#include "base/field_number.h"
#include "picture/photograph_scale.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

void Workspace::PaintTrimView() {
    if (edits.Trimming != nullptr) edits.Trimming->Paint();
}

void Workspace::TrackTrimPointer(int x, int y, int event) {
    if (edits.Trimming != nullptr)
        edits.Trimming->TrackPointer(x, y, event, slotPicture.SlotWidth, slotPicture.SlotHeight);
}

bool Workspace::ChooseTrimCursor() {
    return edits.Trimming != nullptr && edits.Trimming->ChooseCursor();
}

bool Workspace::NudgeTrimZone(int key) {
    if (!IsArrowKey(key)) return false;
    if (edits.Trimming != nullptr)
        edits.Trimming->Nudge(key, slotPicture.SlotWidth, slotPicture.SlotHeight);
    return true;
}

bool Workspace::FinishTrimming(bool ok) {
    if (edits.Trimming == nullptr) return true;
    TrimSession& trim = *edits.Trimming;
    if (!ok) {
        if (controller.EnteredSize(slotPicture.SlotWidth, slotPicture.SlotHeight))
            controller.TakeFixRatio();
        edits.Trimming.reset();
        return true;
    }

    return ApplyTrimming(SignedField(*trim.dialog, control::kWidth),
                         SignedField(*trim.dialog, control::kHeight));
}

bool Workspace::CancelTrimming() {
    if (edits.Trimming != nullptr && edits.Trimming->Changed() &&
        Tell(262, MessageButtons::YesNo, {}, MessageAnswer::No) != MessageAnswer::Yes) {
        return false;
    }
    return FinishTrimming(false);
}

bool Workspace::ApplyTrimming(int width, int height) {
    if (edits.Trimming == nullptr) return false;
    const TrimSession& trim = *edits.Trimming;
    // No picture has such a size: the dialog stays open for another one.
    if (width <= 0 || height <= 0) {
        Tell(180);
        return false;
    }
    if (!PictureSizeHoldable(width, height)) {
        Tell(138);
        return false;
    }

    const PictureRect cut = trim.SourceCut();
    // A frame of no size cuts nothing: the slot keeps its picture and its history.
    const bool cuts = cut.width > 0 && cut.height > 0;
    PictureSurface cutPicture;
    if (cuts) {
        cutPicture.Create(width, height, kWhite);
        // Only the framed part: around a straightened picture lies the white of the turn.
        ScalePhotograph(trim.Shown(), cut, cutPicture, ScaleEdges::kPartOnly);
        // Not stored (a full disk, a read-only picture): the dialog stays open and nothing
        // has changed yet.
        if (!StoreEditedSlotPicture(cutPicture)) return false;
        edits.SlotEdits.Edited(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
    }

    controller.ShowFixRatio();
    controller.ControlsUpdating = true;
    slotPicture.SlotWidth = width;
    slotPicture.SlotHeight = height;
    controller.ShowSize(width, height);
    controller.ControlsUpdating = false;

    if (cuts) {
        slotPicture.Slot = std::move(cutPicture);
        FitSlotToDisplay();
        DrawView();
    }
    edits.Trimming.reset();
    return true;
}
