#include <algorithm>

#include "picture/default_size.h"
#include "picture/picture_file.h"
#include "picture/slot_variants.h"
#include "workspace/workspace.h"

void Workspace::InitPictureSurfaces() {
    openPage.SlotCount = 0;
    openPage.CurrentSlot = 0;
    pictureSettings.Read(Settings());
    display.Create();
    slotPicture.Slot.Release();
}

void Workspace::ReleasePictureSurfaces() {
    placeholders.PlaceholderFont.reset();
    display.Display.Release();
    slotPicture.Slot.Release();
}

bool Workspace::CurrentSlotHasFile() const {
    return openPage.CurrentSlot >= 0 && openPage.CurrentSlot < openPage.SlotCount &&
           openPage.CurrentSlot < static_cast<int>(openPage.SlotPaths.size());
}

void Workspace::LoadSlotPicture() {
    slotPicture.Slot.Release();
    // Entries past SlotCount may still name the pictures of an earlier, longer page.
    if (CurrentSlotHasFile() &&
        ReadPictureFile(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)],
                        slotPicture.Slot)) {
        slotPicture.SlotWidth = slotPicture.Slot.width;
        slotPicture.SlotHeight = slotPicture.Slot.height;
        FitSlotToDisplay();
        return;
    }
    // An unreadable slot gets a blank picture; a size setting of 0 or less still makes one pixel,
    // and one too large to hold in memory gives the picture of the default settings.
    slotPicture.SlotWidth = std::max(1, pictureSettings.DefaultWidth);
    slotPicture.SlotHeight = std::max(1, pictureSettings.DefaultHeight);
    if (!PictureSizeHoldable(slotPicture.SlotWidth, slotPicture.SlotHeight)) {
        slotPicture.SlotWidth = kDefaultSlotWidth;
        slotPicture.SlotHeight = kDefaultSlotHeight;
    }
    slotPicture.Slot.Create(slotPicture.SlotWidth, slotPicture.SlotHeight, kWhite);
    FitSlotToDisplay();
}
