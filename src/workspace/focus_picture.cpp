/*
 * Picks the picture that stands for the current slot when focus is looked at, preferring the file
 * from TrimCaptureFor to the slot's own, and works out which part of it belongs to the slot.
 */
#include "base/file_system.h"
#include "picture/centre_cut.h"
#include "workspace/workspace.h"

FocusPicture Workspace::FocusPictureOfSlot() const {
    if (!CurrentSlotHasFile()) return {};
    const std::string captureFile = TrimCaptureFor(openPage.CurrentSlot);
    if (!captureFile.empty()) return {captureFile, true};
    return {openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)], false};
}

PictureRect Workspace::DisplayedPictureRect() const {
    return display.FittedRect(slotPicture.SlotWidth, slotPicture.SlotHeight);
}

PictureRect SlotPartOfFocusPicture(const FocusPicture& focus, int fullWidth, int fullHeight,
                                   int slotWidth, int slotHeight) {
    // A slot's own file is used whole, and so is a picture when a size is not positive; CentreCut
    // therefore receives positive sizes only.
    if (!focus.capture || slotWidth <= 0 || slotHeight <= 0 || fullWidth <= 0 || fullHeight <= 0)
        return {0, 0, fullWidth, fullHeight};
    return CentreCut(fullWidth, fullHeight, slotWidth, slotHeight);
}
