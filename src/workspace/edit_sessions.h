#pragma once

#include <memory>
#include <string>
#include <vector>

#include "edit/retouch_session.h"
#include "edit/trim_session.h"
#include "picture/edited_slots.h"

// The open editing dialogs and what waits for them to close.
struct EditSessions {
    std::unique_ptr<RetouchSession> Retouch;
    std::unique_ptr<TrimSession> Trimming;
    // Photographs delivered while an editing dialog was open, in arrival order, each with
    // the slot it goes into when the dialog closes.
    struct WaitingPhoto {
        std::string path;
        int slot = 0;
        bool advance = false;
    };
    std::vector<WaitingPhoto> Waiting;
    // The slot pictures this session's edits changed.
    EditedSlots SlotEdits;
};
