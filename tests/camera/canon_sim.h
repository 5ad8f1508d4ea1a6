/*
 * Drives the simulated SDK library from a test by looking its C entries up by name and calling
 * them through typed pointers. The constructor prepares the environment, loads the library and
 * resets it; the destructor clears the environment. The call record stays in the library, and
 * seen_ marks how far the test has read it.
 */
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "camera/shared_library.h"
#include "canon_sim_control.h"

// The simulated Canon SDK for one test: named by VEXTRONA_CANON_SDK, with its photographs
// from `photoFolder`, reset to one plugged-in camera, and reached through its control
// entries.
class CanonSim {
  public:
    explicit CanonSim(const std::string& photoFolder) {
        setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
        setenv("VEXTRONA_SIM_PHOTOS", photoFolder.c_str(), 1);
        library_.Load(VEXTRONA_CANON_SIM_PATH);
        Entry<decltype(&vxcanon_sim_reset)>("vxcanon_sim_reset")();
    }
    // The variables are removed, not put back to earlier values, so two objects with overlapping
    // lives would disturb each other.
    ~CanonSim() {
        unsetenv("VEXTRONA_CANON_SDK");
        unsetenv("VEXTRONA_SIM_PHOTOS");
    }
    // A copy's destructor would clear the environment while the first object still needs it.
    CanonSim(const CanonSim&) = delete;
    CanonSim& operator=(const CanonSim&) = delete;

    void SetCameras(int count) {
        Entry<decltype(&vxcanon_sim_set_cameras)>("vxcanon_sim_set_cameras")(count);
    }
    void RejectTakePicture() {
        Entry<decltype(&vxcanon_sim_reject_take_picture)>("vxcanon_sim_reject_take_picture")(1);
    }
    void FailDownload() {
        Entry<decltype(&vxcanon_sim_fail_download)>("vxcanon_sim_fail_download")(1);
    }
    void StallDownload(bool stall) {
        Entry<decltype(&vxcanon_sim_stall_download)>("vxcanon_sim_stall_download")(stall ? 1 : 0);
    }
    bool Stalling() {
        return Entry<decltype(&vxcanon_sim_stalling)>("vxcanon_sim_stalling")() != 0;
    }
    void NeverProduce() {
        Entry<decltype(&vxcanon_sim_never_produce)>("vxcanon_sim_never_produce")(1);
    }
    void FailProperty(uint32_t property) {
        Entry<decltype(&vxcanon_sim_fail_property)>("vxcanon_sim_fail_property")(property);
    }
    void FailCapacity() {
        Entry<decltype(&vxcanon_sim_fail_capacity)>("vxcanon_sim_fail_capacity")(1);
    }
    void PressShutter() {
        Entry<decltype(&vxcanon_sim_press_shutter)>("vxcanon_sim_press_shutter")();
    }
    void AnnounceEvent(uint32_t event) {
        Entry<decltype(&vxcanon_sim_announce_event)>("vxcanon_sim_announce_event")(event);
    }
    void Unplug() { Entry<decltype(&vxcanon_sim_unplug)>("vxcanon_sim_unplug")(); }
    int PendingEvents() {
        return Entry<decltype(&vxcanon_sim_pending_events)>("vxcanon_sim_pending_events")();
    }
    int LiveRefs() { return Entry<decltype(&vxcanon_sim_live_refs)>("vxcanon_sim_live_refs")(); }

    // Every call made to the SDK so far, one entry a call.
    std::vector<std::string> Calls() {
        // The first call, without a buffer, yields the length; the second fills a buffer one
        // longer for the closing null. c_str() then ends the text at that null, which keeps it out
        // of the last line.
        auto calls = Entry<decltype(&vxcanon_sim_calls)>("vxcanon_sim_calls");
        std::string text(calls(nullptr, 0) + 1, '\0');
        calls(text.data(), text.size());
        std::vector<std::string> lines;
        std::istringstream stream(text.c_str());
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }
    // The calls made since the last time this was asked.
    std::vector<std::string> NewCalls() {
        std::vector<std::string> all = Calls();
        // With seen_ at 3 and five calls recorded, the last two are returned and seen_ becomes 5.
        // The record must not shrink in between, or the start would lie past the end.
        std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

  private:
    // Name and type are given separately and the cast checks neither, so both must belong to the
    // same entry.
    template <typename Function>
    Function Entry(const char* name) {
        return reinterpret_cast<Function>(library_.Symbol(name));
    }

    SharedLibrary library_;
    size_t seen_ = 0;
};
