// Times a photograph's way from the simulated Nikon camera to the stored slot picture, and
// compares it with the import of the same photograph alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "picture/picture_file.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

const char* const kShot = "Nikon shot to slot 6000x4000";
const char* const kImport = "ImportSlotPicture 6000x4000";

// Keeps one page, one slot and one open Nikon camera for the whole run. The constructor either
// finishes all of this or ends the program, so the benchmarks need no checks of their own.
struct Fixture {
    fs::path folder;
    std::string photograph;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        folder = MakeBenchFolder();
        fs::create_directories(folder / "capture");
        fs::create_directories(folder / "nikon");
        fs::create_directories(folder / "photos");
        fs::create_directories(folder / "site");
        // The simulated module has to be in place before InitCamera is called below.
        fs::copy_file(VEXTRONA_NIKON_SIM, folder / "nikon" / "D40_Mod.md3");
        setenv("VEXTRONA_HOME", folder.c_str(), 1);
        setenv("VEXTRONA_SIM_PHOTOS", (folder / "photos").c_str(), 1);

        photograph = (folder / "photos" / "photograph.jpg").string();
        const std::string page = (folder / "site" / "index.htm").string();
        FILE* out = std::fopen(page.c_str(), "wb");
        bool made = out != nullptr && std::fputs("<img src=slot.jpg>\n", out) >= 0;
        if (out != nullptr) std::fclose(out);
        // The photograph is the costly part, so it is made only when the page was written.
        made = made &&
               WritePictureFile(photograph, SyntheticPhotograph(kPhotoWidth, kPhotoHeight), 90);

        workspace = std::make_unique<Workspace>(Ports{});
        Workspace& ws = *workspace;
        ws.TempFolder = folder.string();
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.UpdateBrowser = -1;
        ws.AutoForward = 0;
        ws.CaptureType = 2;
        // The page comes before the camera, and `made` stays false from the first step that fails.
        made = made && ws.LoadPage(page, false) && ws.InitCamera();
        if (!made) {
            std::fprintf(stderr, "cannot set up the simulated camera in %s\n", folder.c_str());
            std::exit(1);
        }
    }
    ~Fixture() {
        // The camera is closed while its workspace still exists, and the files are removed only
        // after both are done with.
        workspace->CloseCamera();
        workspace.reset();
        fs::remove_all(folder);
    }
};

Fixture* fixture = nullptr;

// Both benchmarks call this before each photograph, so each one goes to slot 0 at 480x360.
void ResetSlot(Workspace& ws) {
    ws.CurrentSlot = 0;
    ws.SlotWidth = 480;
    ws.SlotHeight = 360;
}

// Only TakePhoto is called, with no PollCamera after it, so the time is what passes until that
// call returns. A false result marks the benchmark as failed.
void Shot(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    for (auto _ : state) {
        ResetSlot(ws);
        if (!ws.TakePhoto()) state.SkipWithError("the capture failed");
    }
}

// The same reset lies inside the timed loop here as in Shot, so the ratio compares like with like.
void Import(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    for (auto _ : state) {
        ResetSlot(ws);
        benchmark::DoNotOptimize(ws.ImportSlotPicture(fixture->photograph, false));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Made after the argument check and destroyed when main returns, well after the last benchmark
    // has used it.
    Fixture made;
    fixture = &made;
    // With an import of 200 ms, a shot may take about 220 ms before the goal is missed.
    RunAndSummarise({{kShot, Shot}, {kImport, Import}},
                    {{kShot, kImport, "Nikon shot / import alone", 1.10}});
    return 0;
}
