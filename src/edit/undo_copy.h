#pragma once

#include "edit/slot_history.h"

// The history of the page's slot pictures that Undo and Redo walk, and what the commands may
// do for the current slot.
struct UndoCopy {
    SlotHistory History;
    HistoryLimits Limits;
    int UndoAvailable = 0;
    int RedoAvailable = 0;
    // A history that could not be written has been told; told again after one was written.
    bool HistoryFailureTold = false;
};
