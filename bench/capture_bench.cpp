// Times a photograph from the simulated Canon camera's announcement to the stored slot
// picture, beside the import of the same photograph alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "camera/shared_library.h"
#include "picture/picture_file.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

const char* const kShot = "Canon shot to slot 6000x4000 into 480x360";
const char* const kImport = "ImportSlotPicture 6000x4000 into 480x360";

// Holds one page with one slot and a Canon camera that is opened once and serves every shot, so
// opening it is never part of a time.
struct Fixture {
    fs::path folder;
    std::string photograph;
    SharedLibrary sim;
    void (*pressShutter)() = nullptr;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        folder = MakeBenchFolder();
        fs::create_directories(folder / "capture");
        fs::create_directories(folder / "site");
        fs::create_directories(folder / "photos");
        setenv("VEXTRONA_HOME", folder.c_str(), 1);
        setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
        setenv("VEXTRONA_SIM_PHOTOS", (folder / "photos").c_str(), 1);

        photograph = (folder / "photos" / "photo.jpg").string();
        // A plain grey picture stands in the slot, so that the page's image exists when the page
        // is loaded.
        PictureSurface slot;
        slot.Create(480, 360, 0xC8C8C8);
        const std::string page = (folder / "site" / "index.htm").string();
        FILE* out = std::fopen(page.c_str(), "wb");
        // The checks stop at the first failure. fputs returns a negative number when it fails.
        const bool made = WritePictureFile(photograph, SyntheticPhotograph(6000, 4000), 90) &&
                          WritePictureFile((folder / "site" / "slot.jpg").string(), slot, 30) &&
                          out != nullptr && std::fputs("<img src=\"slot.jpg\">\n", out) >= 0;
        // The page must be closed, and so fully written, before LoadPage reads it.
        if (out != nullptr) std::fclose(out);
        // This is the same file that the environment names. A process holds one copy of a loaded
        // library, so a press here acts on the state that other users of that path see.
        sim.Load(VEXTRONA_CANON_SIM_PATH);
        pressShutter = reinterpret_cast<void (*)()>(sim.Symbol("vxcanon_sim_press_shutter"));

        workspace = std::make_unique<Workspace>(Ports{});
        Workspace& ws = *workspace;
        ws.TempFolder = folder.string();
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.UpdateBrowser = -1;
        ws.AutoForward = 0;
        ws.CaptureType = 1;
        // Tested from left to right: the page is loaded only when the files were made, and the
        // camera is opened only when the page was loaded.
        if (!made || pressShutter == nullptr || !ws.LoadPage(page, false) || !ws.InitCamera()) {
            std::fprintf(stderr, "cannot set up the camera benchmark in %s\n", folder.c_str());
            std::exit(1);
        }
    }
    ~Fixture() {
        // Ends the workspace, and with it the use of the files, before they are deleted.
        workspace.reset();
        fs::remove_all(folder);
    }
};

Fixture* fixture = nullptr;

// Restores the target size, so that every photograph is fitted to the same 480x360.
void ResetSlot(Workspace& ws) {
    ws.SlotWidth = 480;
    ws.SlotHeight = 360;
}

// Times a single PollCamera per shot. The press comes before the clock starts, so the photograph
// is already waiting and this one poll has to bring it in.
void Shot(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    for (auto _ : state) {
        state.PauseTiming();
        ResetSlot(ws);
        // The camera reads its photograph before it announces it.
        fixture->pressShutter();
        state.ResumeTiming();
        ws.PollCamera();
    }
    // Without a capture file the polls delivered nothing and their time would mean nothing, so the
    // benchmark is reported as failed.
    if (!fs::exists(ws.CaptureFileName())) state.SkipWithError("no capture file");
}

void Import(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    for (auto _ : state) {
        // Paused in the same way as in Shot, so the cost of pausing weighs on both sides of the
        // ratio.
        state.PauseTiming();
        ResetSlot(ws);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ws.ImportSlotPicture(fixture->photograph, false));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    // Set before the run, since both benchmarks use the pointer at once.
    fixture = &made;
    RunAndSummarise({{kShot, Shot}, {kImport, Import}},
                    {{kShot, kImport, "shot to slot / import", 1.10}});
    return 0;
}
