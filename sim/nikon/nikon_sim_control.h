#pragma once

// The control block of the simulated Nikon camera module, reached with
// dlsym(module, "VextronaNikonSimControl"). Its settings start from the environment
// (VEXTRONA_NIKON_SIM_<SETTING>, see nikon_sim_settings.cpp) when the module is loaded.

#include <cstdint>

// One piece of a scripted delivery: what the module announces with it, and its bytes
// (pieceLength bytes for a file, pieceRows * bytesPerRow for image rows).
struct NikonSimPiece {
    uint32_t kind;
    uint32_t total;
    uint32_t pieceLength;
    uint32_t pieceRows;
    uint32_t bytesPerRow;
    const uint8_t* bytes;
};

struct NikonSimControl {
    // --- Settings ---
    // Cameras attached (0 or 1).
    int cameras;
    // Pieces a file is delivered in.
    int pieces;
    // Image rows instead of a file.
    int deliverRows;
    // Items that hold a thumbnail and no image.
    int thumbnailOnly;
    // Capability-information reads still to be answered with -124.
    int capabilityRetries;
    // A take-picture command that never yields a photograph.
    int neverPhotograph;
    // Transfers that end with an error and no data.
    int failDownload;
    // Unplug the camera right after this piece of a delivery (0: never).
    int unplugAfterPiece;
    // Bytes the last piece carries beyond the announced total.
    int overflowBytes;
    // When set, a transfer delivers these pieces in place of the photograph, whatever they
    // announce, until one is refused.
    const NikonSimPiece* scriptedPieces;
    int scriptedCount;
    // Bytes per element of the children enumeration (4 normally).
    int childElementBytes;
    // Object type (2 source, 3 item, 4 data) whose opening is refused; 0 for none.
    uint32_t refuseOpenType;
    // Object type whose event procedure capability cannot be set; 0 for none.
    uint32_t fixedEventProcType;
    // A command that the module accepts and never completes (0 for none); with a parameter,
    // only the command with that parameter.
    uint32_t stalledCommand;
    uint32_t stalledParam;
    // Commands refused at once are never completed either, as some modules do.
    int noCompletionOnFailure;
    // Each piece of a transfer stands still for 10 seconds first, or until this is cleared
    // (through std::atomic_ref, from any thread).
    int stallTransfer;

    // --- Actions, carried out at the next command 0 ---
    int unplugNow;
    // A photograph taken with the camera's own release button.
    int pressShutter;
    // The module reports warming up.
    int warmUpNow;

    // --- Observations ---
    int commandCalls[16];
    // Commands 6 on the event procedure capability, by object type.
    int eventProcSets[5];
    int acquisitions;
    int deliveredPieces;
    int lastDeliveryResult;
    // Whether a piece stands still now (read through std::atomic_ref).
    int stalling;
    uint32_t closedTypes[64];
    int closedCount;
    // Called after each delivered piece (1-based), with `afterPieceUser`.
    void (*afterPiece)(int piece, void* user);
    void* afterPieceUser;
};

using NikonSimControlFunction = NikonSimControl* (*)();
inline constexpr const char* kNikonSimControlName = "VextronaNikonSimControl";
