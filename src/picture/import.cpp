#include <algorithm>
#include <utility>

#include "picture/centre_cut.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"
#include "workspace/workspace.h"

bool Workspace::ImportSlotPicture(const std::string& path, bool advance) {
    // An editing dialog writes the current slot when it closes: a photograph arriving
    // meanwhile waits, so that it cannot move the dialog's result to another slot.
    if (Retouch != nullptr || Trimming != nullptr) {
        Held = HeldPhoto{path, advance};
        return false;
    }
    const bool slotHasFile = CurrentSlot >= 0 && CurrentSlot < SlotCount &&
                             CurrentSlot < static_cast<int>(SlotPaths.size()) &&
                             !SlotPaths[static_cast<size_t>(CurrentSlot)].empty();
    // A size typed as 0 (or one too large to hold) cannot be stored.
    const bool sizeUsable =
        SlotWidth > 0 && SlotHeight > 0 &&
        RowStride(SlotWidth) <= kMaxPictureBytes / static_cast<size_t>(SlotHeight);
    if (!slotHasFile || !sizeUsable) {
        Tell(138);
        return false;
    }

    // Decoding at a reduced scale that still leaves twice the slot size in either
    // orientation costs a fraction of a full decode and averages to the same picture.
    PictureSurface photo;
    const int longSide = std::max(SlotWidth, SlotHeight);
    int sw = 0;
    int sh = 0;
    if (!ReadPictureFileForTarget(path, longSide, longSide, photo, sw, sh)) {
        Tell(137);
        return false;
    }
    TrimSourceWidth = sw;
    TrimSourceHeight = sh;

    if ((sh < sw && SlotHeight > SlotWidth) || (sh > sw && SlotWidth > SlotHeight)) {
        std::swap(SlotWidth, SlotHeight);
    }
    const int w = SlotWidth;
    const int h = SlotHeight;
    const PictureRect cut = ScaleRect(CentreCut(sw, sh, w, h), sw, sh, photo.width, photo.height);
    Slot.Create(w, h, kWhite);
    StretchPicture(photo, cut, Slot, {0, 0, w, h});
    photo.Release();
    if (!WritePictureFile(SlotPaths[static_cast<size_t>(CurrentSlot)], Slot, JpegQuality())) {
        Tell(138);
        return false;
    }

    if (UpdateBrowser == 1) ShowPageInBrowser();
    if (advance && AutoForward != 0 && CurrentSlot < SlotCount - 1) ++CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    DrawView();
    return true;
}
