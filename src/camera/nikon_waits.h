#pragma once

// Every wait of the Nikon driver for its module, in milliseconds of the Sleeper. A command
// that has not completed within its limit means the camera no longer answers: it counts
// as lost.
namespace nikon_wait {
// The pause between two calls that give the module time while a command completes.
inline constexpr int kPollMs = 10;
// An ordinary command: capability reads and sets, enumerations, event procedures.
inline constexpr int kCommandMs = 10'000;
// Releasing the shutter: a long exposure and the camera's own processing.
inline constexpr int kCaptureMs = 60'000;
// The transfer of one photograph.
inline constexpr int kTransferMs = 60'000;
// The search for a new photograph's item after a capture: about ten seconds.
inline constexpr int kItemWaits = 100;
inline constexpr int kItemWaitMs = 100;
}  // namespace nikon_wait
