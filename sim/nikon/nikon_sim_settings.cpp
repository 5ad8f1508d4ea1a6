/*
 * Fills a simulated camera's control block from environment variables prefixed
 * VEXTRONA_NIKON_SIM_, each read as a whole number with a default for when it is unset.
 */
#include "nikon_sim_settings.h"

#include <cstdlib>
#include <string>

namespace {

int Setting(const char* name, int fallback) {
    const std::string variable = std::string("VEXTRONA_NIKON_SIM_") + name;
    const char* value = std::getenv(variable.c_str());
    // An empty variable counts as unset. Text that is no number gives 0, not the fallback:
    // CAMERAS=none means 0 cameras, not 1.
    if (value == nullptr || *value == '\0') return fallback;
    return std::atoi(value);
}

}  // namespace

void InitialiseFromEnvironment(NikonSimControl& control) {
    control = {};
    control.cameras = Setting("CAMERAS", 1);
    control.pieces = Setting("PIECES", 1);
    control.deliverRows = Setting("ROWS", 0);
    control.thumbnailOnly = Setting("THUMBNAIL_ONLY", 0);
    control.capabilityRetries = Setting("CAPABILITY_RETRIES", 0);
    control.neverPhotograph = Setting("NO_PHOTOGRAPH", 0);
    control.failDownload = Setting("FAIL_DOWNLOAD", 0);
    control.unplugAfterPiece = Setting("UNPLUG_AFTER_PIECE", 0);
    control.stallTransfer = Setting("STALL_TRANSFER", 0);
    control.childElementBytes = 4;
}
