#pragma once

#include <string>
#include <string_view>

#include "workspace/atomic_file.h"

class Workspace;

// How a delivered photograph ended.
enum class Delivery {
    // Stored as the capture file and imported into the current slot.
    Imported,
    // Stored as the capture file; no page is open, so nothing was imported.
    Stored,
    // Stored as the capture file, but the import failed (its own message).
    ImportFailed,
    // The capture file could not be written (message 136).
    NotStored,
};

// Stores a photograph's bytes as the capture file of the current slot and, when a page is
// open, imports it with advance, as every camera ends a shot. A photograph whose only copy
// is this one is synced to the disk; a copy of a file that stays elsewhere need not be.
// After a failure capture is enabled again, so that the next shot can follow.
Delivery DeliverPhotograph(Workspace& workspace, std::string_view jpeg,
                           AtomicFile::Durability durability);

// Whether a delivered file's name ends in .jpg or .jpeg, in any letter case.
bool HasJpegExtension(const std::string& name);

// Enables capture again after a shot that brought no photograph, while the camera is ready
// and a page is open.
void EnableCaptureAgain(Workspace& workspace);
