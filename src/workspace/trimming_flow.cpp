/*
 * Runs a trimming session, keeping the slot's size, the dialog's size fields and the frame over
 * the picture in step. OpenTrimming hands over to the dialog, and StartTrimming has BeginTrimming
 * build the session in edits.Trimming before it fills the controls. From then on typed, stepped or
 * swapped sizes reshape the frame, mostly through RefitTrimFrame. ControlsUpdating is raised while
 * code fills the fields, except in StepTrimSize, which relies on the change notification.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "base/field_number.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/dialogs.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

void Workspace::OpenTrimming() {
    if (ports.dialogs == nullptr || edits.Trimming != nullptr) return;
    // The frame keeps the slot's ratio, which a size of 0 does not have.
    if (slotPicture.SlotWidth <= 0 || slotPicture.SlotHeight <= 0) {
        Tell(180);
        return;
    }
    ports.dialogs->RunTrimming(*this);
    // A session still there after the dialog is dropped as cancelled, storing no cut.
    if (edits.Trimming != nullptr) FinishTrimming(false);
    // ImportDeliveredPhoto queues photographs while an edit dialog is open. Importing them can
    // change the current slot, so the session has to be gone first.
    ImportWaitingPhotos();
}

void Workspace::StartTrimming(TrimWindow& dialog) {
    if (!BeginTrimming(dialog.ViewRoom())) {
        dialog.PostCloseRequest();
        return;
    }
    TrimSession& trim = *edits.Trimming;
    trim.dialog = &dialog;
    // While this is set RefitTrimFrame returns at once; otherwise filling the width could make it
    // read a height not yet filled in.
    controller.ControlsUpdating = true;
    ShowRatioText(dialog);
    dialog.SetChecked(control::kFixRatio, controller.FixRatio != 0);
    dialog.SetText(control::kWidth, std::to_string(slotPicture.SlotWidth));
    dialog.SetText(control::kHeight, std::to_string(slotPicture.SlotHeight));
    dialog.Enable(control::kAngle, false);
    // The window stays at least 474 wide: a view of 400 alone would give 468.
    dialog.ResizeWindow(std::max(trim.viewWidth + 68, 474), trim.viewHeight + 118);
    controller.ControlsUpdating = false;
    PaintTrimView();
}

bool Workspace::BeginTrimming(TrimViewRoom room) {
    edits.Trimming = std::make_unique<TrimSession>();
    TrimSession& trim = *edits.Trimming;
    trim.capturePath = TrimCaptureFor(openPage.CurrentSlot);
    if (trim.capturePath.empty() || !ReadPictureFile(trim.capturePath, trim.source)) {
        edits.Trimming.reset();
        Tell(137);
        return false;
    }
    const int sw = trim.source.width;
    const int sh = trim.source.height;
    slotPicture.TrimSourceWidth = sw;
    slotPicture.TrimSourceHeight = sh;
    // The slot's size turns to lie the way the capture does: for a 3000x2000 capture, a slot of
    // 400x600 becomes 600x400. A square on either side swaps nothing.
    if ((sh < sw && slotPicture.SlotWidth < slotPicture.SlotHeight) ||
        (sw < sh && slotPicture.SlotHeight < slotPicture.SlotWidth)) {
        std::swap(slotPicture.SlotWidth, slotPicture.SlotHeight);
    }
    // A sliver of a picture still gets a view of one pixel.
    if (slotPicture.SlotHeight > slotPicture.SlotWidth) {
        trim.viewHeight = kTrimViewLongSide;
        trim.viewWidth = std::max(1, Scaled(sw, kTrimViewLongSide, sh));
    } else {
        trim.viewWidth = kTrimViewLongSide;
        trim.viewHeight = std::max(1, Scaled(sh, kTrimViewLongSide, sw));
    }
    trim.FitView(room);
    const int vw = trim.viewWidth;
    const int vh = trim.viewHeight;
    trim.view.Create(vw, vh, kWhite);
    StretchPicture(trim.source, {0, 0, sw, sh}, trim.view, {0, 0, vw, vh});

    int cw = 0;
    int ch = 0;
    // The largest frame of the slot's ratio touches two sides of the view. Cross products compare
    // the ratios without rounding, in 64 bits so that large sizes do not overflow.
    if (int64_t{vh} * slotPicture.SlotWidth > int64_t{vw} * slotPicture.SlotHeight) {
        cw = vw;
        ch = Scaled(vw, slotPicture.SlotHeight, slotPicture.SlotWidth);
    } else {
        ch = vh;
        cw = Scaled(vh, slotPicture.SlotWidth, slotPicture.SlotHeight);
    }
    // Centred, then drawn in by 4 pixels on each side: a square slot in a 600x400 view gives
    // 400x400, margins 100 and 0, and the frame 104, 4, 496, 396.
    const int mx = (vw - cw) / 2;
    const int my = (vh - ch) / 2;
    trim.frame.Set(mx + 4, my + 4, vw - mx - 4, vh - my - 4);
    trim.openingFrame = trim.frame;
    trim.guide = {PicturePoint{vw / 4, vh / 2}, PicturePoint{3 * vw / 4, vh / 2}};
    return true;
}

void Workspace::RefitTrimFrame(int editId, bool forced) {
    if (controller.ControlsUpdating || edits.Trimming == nullptr) return;
    TrimSession& trim = *edits.Trimming;
    TrimWindow& dialog = *trim.dialog;
    // Decided before the fields overwrite the slot's size. With the ratio fixed at 15:10 and a
    // slot of 600x400, both products are 6000, so typing a width of 900 only sets the height to
    // 600 and the frame stays where the user put it.
    const bool refit = forced || controller.FixRatio == 0 ||
                       int64_t{pictureSettings.DefaultWidth} * slotPicture.SlotHeight !=
                           int64_t{pictureSettings.DefaultHeight} * slotPicture.SlotWidth;
    slotPicture.SlotWidth = SignedField(dialog, control::kWidth);
    slotPicture.SlotHeight = SignedField(dialog, control::kHeight);
    controller.ControlsUpdating = true;
    if (controller.FixRatio != 0 && pictureSettings.DefaultWidth != 0 &&
        pictureSettings.DefaultHeight != 0) {
        // The edited field leads and the other follows; any id but the height's counts as the
        // width.
        if (editId == control::kHeight) {
            slotPicture.SlotWidth = Scaled(slotPicture.SlotHeight, pictureSettings.DefaultWidth,
                                           pictureSettings.DefaultHeight);
            dialog.SetText(control::kWidth, std::to_string(slotPicture.SlotWidth));
        } else {
            slotPicture.SlotHeight = Scaled(pictureSettings.DefaultHeight, slotPicture.SlotWidth,
                                            pictureSettings.DefaultWidth);
            dialog.SetText(control::kHeight, std::to_string(slotPicture.SlotHeight));
        }
    }
    // A negative size has no ratio a frame could take either.
    if (refit && slotPicture.SlotWidth > 0 && slotPicture.SlotHeight > 0) {
        const int left = trim.frame.Left();
        const int top = trim.frame.Top();
        int right = trim.frame.Right();
        int bottom = trim.frame.Bottom();
        // The top left corner stays. An edited height keeps the frame's width and moves the
        // bottom; otherwise the height is kept and the right side moves.
        if (editId == control::kHeight) {
            bottom = top + Scaled(right - left, slotPicture.SlotHeight, slotPicture.SlotWidth);
            // At the 4 pixel margin the other side gives way to save the ratio: in a view 400
            // high, a square frame from 50, 100 to right 350 would end at 400, so bottom becomes
            // 396 and right 346.
            if (bottom > trim.viewHeight - 4) {
                bottom = trim.viewHeight - 4;
                right = left + Scaled(trim.viewHeight - 4 - top, slotPicture.SlotWidth,
                                      slotPicture.SlotHeight);
            }
        } else {
            right = left + Scaled(bottom - top, slotPicture.SlotWidth, slotPicture.SlotHeight);
            if (right > trim.viewWidth - 4) {
                right = trim.viewWidth - 4;
                bottom = top + Scaled(trim.viewWidth - 4 - left, slotPicture.SlotHeight,
                                      slotPicture.SlotWidth);
            }
        }
        trim.frame.Set(left, top, right, bottom);
        trim.frame = trim.FittedInsideTurn(trim.frame);
        PaintTrimView();
    }
    controller.ControlsUpdating = false;
}

void Workspace::StepTrimSize(int editId, int change) {
    if (edits.Trimming == nullptr) return;
    TrimWindow& dialog = *edits.Trimming->dialog;
    const int value = SignedField(dialog, editId);
    // A negative value steps as if it were 0.
    long long tens = std::max(value, 0) / 10 - change;
    // Steps count in whole tens, and a positive change lowers the size: 127 becomes 110 with a
    // change of 1 and 130 with -1. The result is never below 10.
    if (tens < 1) tens = 1;
    // The new text reaches RefitTrimFrame through the field's change notification.
    dialog.SetText(editId, std::to_string(tens * 10));
}

void Workspace::SwapTrimSize() {
    if (edits.Trimming == nullptr) return;
    TrimSession& trim = *edits.Trimming;
    std::swap(slotPicture.SlotWidth, slotPicture.SlotHeight);
    controller.ControlsUpdating = true;
    trim.dialog->SetText(control::kWidth, std::to_string(slotPicture.SlotWidth));
    trim.dialog->SetText(control::kHeight, std::to_string(slotPicture.SlotHeight));
    const int left = trim.frame.Left();
    const int top = trim.frame.Top();
    // The frame's width and height trade places around its top left corner.
    int right = left + (trim.frame.Bottom() - top);
    int bottom = top + (trim.frame.Right() - left);
    // With a size of 0 or less the fields still swap but the frame stays, as the scaling below
    // divides by these sizes.
    if (slotPicture.SlotWidth > 0 && slotPicture.SlotHeight > 0) {
        if (bottom > trim.viewHeight - 4) {
            bottom = trim.viewHeight - 4;
            right = left + Scaled(trim.viewHeight - 4 - top, slotPicture.SlotWidth,
                                  slotPicture.SlotHeight);
        } else if (right > trim.viewWidth - 4) {
            right = trim.viewWidth - 4;
            bottom = top + Scaled(trim.viewWidth - 4 - left, slotPicture.SlotHeight,
                                  slotPicture.SlotWidth);
        }
        trim.frame.Set(left, top, right, bottom);
        trim.frame = trim.FittedInsideTurn(trim.frame);
    }
    PaintTrimView();
    controller.ControlsUpdating = false;
}

void Workspace::TrimFixRatioClicked() {
    if (edits.Trimming == nullptr) return;
    controller.FixRatio = edits.Trimming->dialog->Checked(control::kFixRatio) ? 1 : 0;
    // Switching the ratio on keeps the width and derives the height. The refit is forced because
    // the frame may have another shape even when the slot's size already has the default ratio.
    if (controller.FixRatio != 0) RefitTrimFrame(control::kWidth, true);
}
