// How promptly the window's event loop answers while the libgphoto2 camera's thread is
// stuck in a transfer that stands still, against the same loop with the camera idle.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_support.h"
#include "camera/gphoto_camera.h"
#include "picture/picture_file.h"
#include "platform/qt_window_queue.h"
#include "support/event_loop_probe.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

// Turns the Qt event loop by hand and times how long a posted call takes to come back, once with
// the simulated camera open and idle and once with its transfer held. The benchmarks and the
// camera talk through files in `cable`: Behave writes the wanted conduct and Stalling looks for
// the sign that the hold has begun. main makes the QCoreApplication first, since the Fixture's
// timer and the loop depend on it.
const char* const kIdle = "event loop round trip, camera idle";
const char* const kStalled = "event loop round trip, transfer stalled";

struct Fixture {
    fs::path folder = MakeBenchFolder();
    fs::path cable = folder / "cable";
    QtWindowQueue queue;
    QTimer pollTimer;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        const fs::path photos = folder / "photos";
        for (const fs::path& made : {folder / "capture", folder / "site", photos, cable}) {
            fs::create_directories(made);
        }
        // The environment must be set before the camera is opened: libgphoto2 takes its driver
        // folder from CAMLIBS.
        setenv("VEXTRONA_HOME", folder.c_str(), 1);
        setenv("CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR, 1);
        setenv("VEXTRONA_SIM_PHOTOS", photos.c_str(), 1);
        std::ofstream(folder / "vextrona.ini")
            << "[CAPTURE]\nGPHOTO_MODEL=Vextrona Simulated Camera\nGPHOTO_PORT=disk:"
            << cable.string() << "\n";
        if (!WritePictureFile((photos / "photograph.jpg").string(), SyntheticPhotograph(1200, 800),
                              90)) {
            std::fprintf(stderr, "cannot make the benchmark files in %s\n", folder.c_str());
            std::exit(1);
        }
        workspace = std::make_unique<Workspace>(Ports{.windowQueue = &queue});
        Workspace& ws = *workspace;
        ws.folders.TempFolder = folder.string();
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
        ws.capture.CaptureType = 11;
        ws.AddSlot((folder / "site" / "slot.jpg").string());
        // The timer fires only while the event loop is run, so camera polling is part of what the
        // round trips measure.
        QObject::connect(&pollTimer, &QTimer::timeout, [&ws] { ws.PollCamera(); });
        pollTimer.start(kGphotoPollPeriodMs);
    }
    ~Fixture() {
        // The workspace goes before its folder, and before the queue it was given a pointer to.
        workspace.reset();
        fs::remove_all(folder);
    }

    void Behave(const char* words) const {
        std::ofstream(cable / "vextrona-sim-camera.txt") << words;
    }
    bool Stalling() const { return fs::exists(cable / "vextrona-sim-stalling"); }
};

Fixture* fixture = nullptr;

// Posts a call to the event loop and runs the loop until the call has been answered.
void RoundTrip() {
    bool answered = false;
    // Capturing the local by reference holds because the function cannot return before the call
    // has run. processEvents does not wait when nothing is pending, so the loop below spins.
    QTimer::singleShot(0, [&answered] { answered = true; });
    while (!answered) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RoundTrips(benchmark::State& state) {
    EventLoopProbe probe(1);
    for (auto _ : state) RoundTrip();
    // The mean time would hide one long pause, so the probe's worst value is reported beside it.
    state.counters["worst_ms"] = probe.WorstLatencyMs();
}

void Idle(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    fixture->Behave("");
    if (!ws.InitCamera()) {
        // SkipWithError does not leave the function, so the return must follow.
        state.SkipWithError("the camera did not open");
        return;
    }
    RoundTrips(state);
    ws.CloseCamera();
}

void Stalled(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    fixture->Behave("stall-transfer");
    if (!ws.InitCamera() || !ws.TakePhoto()) {
        state.SkipWithError("the camera did not shoot");
        return;
    }
    // The wait runs the loop instead of sleeping, so that PollCamera goes on being called; it
    // gives up after 5 seconds.
    QElapsedTimer waited;
    waited.start();
    while (!fixture->Stalling() && waited.elapsed() < 5000) RoundTrip();
    if (!fixture->Stalling()) {
        state.SkipWithError("the transfer did not stall");
        return;
    }
    RoundTrips(state);
    // Had the hold ended midway, some trips would have been timed against a free camera, so the
    // run is then marked as failed.
    if (!fixture->Stalling()) state.SkipWithError("the stall ended before the measurement");
    fixture->Behave("");
    ws.CloseCamera();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    RunAndSummarise({{kIdle, Idle}, {kStalled, Stalled}},
                    {{kStalled, kIdle, "stalled transfer / idle camera", 0}});
    return 0;
}
