#include <algorithm>
#include <string>
#include <utility>

#include "picture/centre_cut.h"
#include "picture/photograph_scale.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

bool Workspace::ImportSlotPicture(const std::string& path, bool advance) {
    // An editing dialog writes the current slot when it closes: a photograph arriving
    // meanwhile waits, so that it cannot move the dialog's result to another slot.
    if (EditDialogOpen()) {
        const int slot = NextPhotoSlot();
        if (slot >= 0) edits.Waiting.push_back({path, slot, advance});
        return false;
    }
    SlotPhotograph photo;
    return ReadSlotPhotograph(path, PictureKind::kByName, photo) &&
           ImportSlotPhotograph(photo, advance);
}

bool Workspace::ReadSlotPhotograph(const std::string& path, PictureKind kind,
                                   SlotPhotograph& photo) {
    const bool slotHasFile = CurrentSlotHasFile() &&
                             !openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)].empty();
    // A size typed as 0 (or one too large to hold) cannot be stored.
    if (!slotHasFile || !PictureSizeHoldable(slotPicture.SlotWidth, slotPicture.SlotHeight)) {
        Tell(138);
        return false;
    }

    // Orientation and centre cut follow the photograph's size, which the reader knows first;
    // it then decodes no more of the photograph than the slot's filtered scaling needs.
    int w = slotPicture.SlotWidth;
    int h = slotPicture.SlotHeight;
    const auto choose = [&w, &h](int sw, int sh) {
        if ((sh < sw && h > w) || (sh > sw && w > h)) std::swap(w, h);
        return WantedPart{CentreCut(sw, sh, w, h), w, h, kScaleRoom};
    };
    SlotPhotograph read;
    if (!ReadPicturePart(path, choose, read.decoded, read.cut, read.fullWidth, read.fullHeight,
                         kind, &read.orientation)) {
        Tell(IsRawWithoutPreview(path) ? 220 : 137);
        return false;
    }
    read.width = w;
    read.height = h;
    read.turnedPortrait = w < h && slotPicture.SlotWidth > slotPicture.SlotHeight;
    photo = std::move(read);
    return true;
}

bool Workspace::ImportSlotPhotograph(SlotPhotograph& photo, bool advance) {
    slotPicture.TrimSourceWidth = photo.fullWidth;
    slotPicture.TrimSourceHeight = photo.fullHeight;
    const int w = photo.width;
    const int h = photo.height;
    slotPicture.SlotWidth = w;
    slotPicture.SlotHeight = h;
    slotPicture.Slot.Create(w, h, kWhite);
    ScalePhotographUpright(photo.decoded, photo.cut, photo.orientation, slotPicture.Slot);
    photo.decoded.Release();
    const SlotFileWriter write = [this](const std::string& path) {
        return WritePictureFile(path, slotPicture.Slot, JpegQuality(),
                                pictureSettings.SlotCoding());
    };
    if (!StoreSlotFile(slotPicture.Slot, write, false)) {
        Tell(138);
        return false;
    }
    edits.SlotEdits.Replaced(openPage.SlotPaths[static_cast<size_t>(openPage.CurrentSlot)]);
    if (photo.turnedPortrait && View != nullptr)
        View->ShowStatusMessage(263, {std::to_string(openPage.CurrentSlot + 1)});

    if (browser.UpdateBrowser == 1) ShowPageInBrowser();
    if (advance && controller.AutoForward != 0 && openPage.CurrentSlot < openPage.SlotCount - 1) {
        MoveOnAfterShot();
        return true;
    }
    LoadSlotPicture();
    UpdateController();
    DrawView();
    return true;
}
