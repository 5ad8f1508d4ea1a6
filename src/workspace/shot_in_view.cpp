/*
 * Leaves the finished shot on view for ShowShotMs milliseconds while the next slot is already
 * current, until ShotShown fits that slot.
 */
#include <utility>

#include "ports/view_host.h"
#include "workspace/workspace.h"

void Workspace::MoveOnAfterShot() {
    const int shot = openPage.CurrentSlot;
    const bool holds = display.ShowShotMs > 0 && View != nullptr;
    PictureSurface shown;
    if (holds) {
        FitSlotToDisplay();
        shown = display.Display;
    }
    ++openPage.CurrentSlot;
    LoadSlotPicture();
    UpdateController();
    // The next photograph already goes into the next slot; only the view waits.
    if (holds) {
        display.Display = std::move(shown);
        // Marked only after the loading, since FitSlotToDisplay resets it to -1, which makes
        // ShotShown do nothing.
        display.HeldShotSlot = shot;
        View->StartShotTimer(display.ShowShotMs);
    }
    DrawView();
}

void Workspace::ShotShown() {
    if (display.HeldShotSlot < 0) return;
    FitSlotToDisplay();
    DrawView();
}
