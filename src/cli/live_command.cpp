/*
 * Runs a camera's live view for a set time, prints the frame count and rate, and can save the last
 * frame. RunLiveCommand checks the words, loads the page, opens the camera and starts the view.
 * RunLiveView then serves as the window's loop: it polls the camera when a tick is due and runs
 * the work that camera threads queue for this thread. Once the camera is open, an early return
 * closes it first.
 */
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/live_view.h"
#include "cli/arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "picture/picture_file.h"
#include "ports/pumped_window_queue.h"
#include "workspace/workspace.h"

namespace {

constexpr int kDefaultSeconds = 3;
constexpr int kLongestSeconds = 3600;

// Runs the camera's results and the polling timer until `seconds` have passed or the camera
// is lost; the time it ran.
double RunLiveView(Workspace& ws, PumpedWindowQueue& windowWork, int seconds) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    auto nextTick = start;
    while (std::chrono::steady_clock::now() < end && ws.capture.CameraReady) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextTick) {
            ws.PollCamera();
            // The next tick counts from the start of this poll, not from when it was due, so a
            // late poll is not followed by a burst of catching up.
            nextTick = now + std::chrono::milliseconds(ws.capture.CameraDriver->PollPeriodMs());
        }
        // The wait ends at the next tick or the end time, whichever is sooner: with 20 ms left and
        // a tick due in 50, it is 20. The cast drops fractions, so less than 1 ms, or a time
        // already past, is raised to 1.
        const auto wait = std::min(nextTick, end) - std::chrono::steady_clock::now();
        windowWork.WaitForWork(static_cast<int>(std::max<long long>(
            1, std::chrono::duration_cast<std::chrono::milliseconds>(wait).count())));
        windowWork.RunPending();
    }
    // The measured time is returned because a lost camera ends the loop early and the rate would
    // be wrong over the requested seconds.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int RunLiveCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--seconds", "--frame"}, {})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 1) return UsageError(self, "", io);
    int seconds = kDefaultSeconds;
    if (const std::optional<std::string> text = line.Value("--seconds")) {
        const std::optional<int> value = ParseNumber(*text);
        if (!value || *value < 1 || *value > kLongestSeconds) {
            return UsageError(self, "--seconds wants a number of 1 to 3600", io);
        }
        seconds = *value;
    }
    const std::optional<std::string> framePath = line.Value("--frame");
    if (io.windowWork == nullptr) return kExitFailed;
    if (!OpenCommandPage(ws, line.Positional()[0])) return kExitFailed;
    if (FindCameraType(ws.capture.CaptureType) == nullptr) {
        std::fprintf(io.err, "vextrona-cli: no camera is set up (CAPTURE/CAPTURE_TYPE)\n");
        return kExitFailed;
    }
    if (!ws.InitCamera()) {
        ws.Tell(206);
        return kExitFailed;
    }
    if (!ws.StartLiveView()) {
        std::fprintf(io.err, "vextrona-cli: this camera has no live view\n");
        ws.CloseCamera();
        return kExitFailed;
    }
    const double ran = RunLiveView(ws, *io.windowWork, seconds);
    ws.StopLiveView();
    // Count and picture are taken once the view has stopped and before the camera is closed.
    const int frames = ws.capture.Live.Frames;
    PictureSurface last = ws.capture.Live.Frame;
    ws.CloseCamera();

    // A run without frames fails, yet the result line is still printed.
    int status = frames > 0 ? kExitDone : kExitFailed;
    if (framePath && frames > 0) {
        DrawSlotFrame(last, ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight);
        if (!WritePictureFile(*framePath, last, ws.JpegQuality())) {
            std::fprintf(io.err, "vextrona-cli: the frame could not be written to %s\n",
                         framePath->c_str());
            status = kExitFailed;
        }
    }
    // 45 frames in 3.0 seconds print as "frames 45 fps 15.0".
    std::fprintf(io.out, "frames %d fps %.1f\n", frames, ran > 0 ? frames / ran : 0.0);
    return status;
}
