#pragma once

#include <cstddef>
#include <cstdint>

// What a test or a demo can make the simulated Canon camera do. Tests reach these through
// dlsym on the simulator; a demo run sets the environment instead:
//   VEXTRONA_SIM_CAMERAS=0|1|2       cameras listed (default 1)
//   VEXTRONA_SIM_REJECT_SHOT=1       the take-picture command is refused
//   VEXTRONA_SIM_FAIL_DOWNLOAD=1     every download fails half-way
//   VEXTRONA_SIM_NO_PHOTO=1          a take-picture command never produces a photograph
//   VEXTRONA_SIM_STALL_DOWNLOAD=1    every download stands still for 10 seconds first
//   VEXTRONA_SIM_PHOTOS=<folder>     where the photographs come from
extern "C" {
// Forgets every reference, handler, event and recorded call; settings from the environment.
void vxcanon_sim_reset();
// Plugs in `count` cameras (0, 1 or 2).
void vxcanon_sim_set_cameras(int count);
void vxcanon_sim_reject_take_picture(int reject);
void vxcanon_sim_fail_download(int fail);
void vxcanon_sim_never_produce(int never);
// Every download stands still for 10 seconds, or until this is called with 0 (from any
// thread).
void vxcanon_sim_stall_download(int stall);
// Whether a download stands still now.
int vxcanon_sim_stalling();
// Setting this property fails (0 for none).
void vxcanon_sim_fail_property(uint32_t property);
// Telling the camera the computer's storage capacity fails.
void vxcanon_sim_fail_capacity(int fail);
// A photograph taken with the camera's own shutter button: announced at the next dispatch.
void vxcanon_sim_press_shutter();
// An object event other than a new photograph, carrying a fresh directory item.
void vxcanon_sim_announce_event(uint32_t event);
// The camera is pulled out: its state event follows at the next dispatch.
void vxcanon_sim_unplug();
int vxcanon_sim_pending_events();
// References handed out and not yet released.
int vxcanon_sim_live_refs();
// The calls made so far, one a line, copied into `buffer`; returns the full length.
size_t vxcanon_sim_calls(char* buffer, size_t capacity);
}
