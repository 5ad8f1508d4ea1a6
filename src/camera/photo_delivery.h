#pragma once

#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/settings_file.h"

class CameraHost;
class CaptureFile;

// How a delivered photograph ended.
enum class Delivery {
    // Stored as its capture file and imported into the current slot.
    Imported,
    // Stored as its capture file, which stays as it is: no page is open, or it arrived while
    // an editing dialog was open and has no slot left to wait for.
    Stored,
    // Stored as its capture file; it waits for the open editing dialog to close.
    Waiting,
    // Stored as its capture file, but the import failed (its own message).
    ImportFailed,
    // The capture file could not be written (message 136).
    NotStored,
};

// Stores a photograph's bytes as a capture file of its own (CaptureFile) and, when a page
// is open, imports it with advance, as every camera ends a shot. A photograph whose only
// copy is this one is synced to the disk (here, or by SyncCommittedFile before the other
// copy is deleted); a copy of a file that stays elsewhere need not be.
// `capture`, when given, receives the capture file's name, whose extension follows the
// photograph's format and its name as the camera gave it (`source`, CaptureExtension).
// After anything but an import capture is enabled again, so that the next shot can follow.
Delivery DeliverPhotograph(CameraHost& host, std::string_view photograph,
                           AtomicFile::Durability durability, std::string* capture = nullptr,
                           const std::string& source = {});

// The end of a delivery whose capture file `file` is committed: imported into its slot,
// waiting for the editing dialog, or kept as it is.
Delivery ImportDelivered(CameraHost& host, const CaptureFile& file);

// CAPTURE/KEEP_ON_CARD: whether a camera's JPEG stays on its card once it is stored (RAW
// files always stay).
inline constexpr const char* kKeepOnCardKey = "KEEP_ON_CARD";
bool KeepsJpegOnCard(const SettingsFile& settings);
