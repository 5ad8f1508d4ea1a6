#include <algorithm>

#include "base/settings_file.h"
#include "picture/default_size.h"
#include "picture/picture_file.h"
#include "workspace/workspace.h"

void Workspace::InitPictureSurfaces() {
    SlotCount = 0;
    CurrentSlot = 0;
    pictureSettings.Read(Settings());
    display.Create();
    slotPicture.Slot.Release();
    Backup.Release();
}

void Workspace::ReleasePictureSurfaces() {
    PlaceholderFont.reset();
    display.Display.Release();
    slotPicture.Slot.Release();
    Backup.Release();
}

bool Workspace::CurrentSlotHasFile() const {
    return CurrentSlot >= 0 && CurrentSlot < SlotCount &&
           CurrentSlot < static_cast<int>(SlotPaths.size());
}

void Workspace::LoadSlotPicture() {
    slotPicture.Slot.Release();
    // Entries past SlotCount may still name the pictures of an earlier, longer page.
    if (CurrentSlotHasFile() &&
        ReadPictureFile(SlotPaths[static_cast<size_t>(CurrentSlot)], slotPicture.Slot)) {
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
