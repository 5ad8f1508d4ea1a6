// Times a photograph's way from each kind of camera to the stored slot picture: the
// simulated Canon and Nikon cameras, the simulated gphoto2 camera and the watched folder,
// each against the import of the same 24-megapixel photograph alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "camera/shared_library.h"
#include "picture/picture_file.h"
#include "ports/pumped_window_queue.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

// Each name is written once here because main uses it twice, in the list of benchmarks and as one
// side of a ratio.
const char* const kImport = "ImportSlotPicture 6000x4000 into 480x360";
const char* const kCanon = "Canon camera: shutter to stored";
const char* const kNikon = "Nikon camera: shot to stored";
const char* const kGphoto = "gphoto2 camera: announced to stored";
const char* const kWatched = "watched folder: completed to stored";

// Built once in main and shared by the benchmarks: a folder tree, the environment variables and
// settings file that point at it, then a workspace with a single slot. The workspace comes last,
// when all it may read is in place.
struct Fixture {
    fs::path folder;
    fs::path photos;
    fs::path watch;
    fs::path cable;
    std::string photograph;
    SharedLibrary canon;
    void (*pressCanonShutter)() = nullptr;
    // Declared before `workspace`, which is given its address: members are destroyed in reverse
    // order, so the queue outlives its user.
    PumpedWindowQueue windowQueue;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        folder = MakeBenchFolder();
        photos = folder / "photos";
        watch = folder / "watch";
        cable = folder / "cable";
        for (const fs::path& made :
             {folder / "capture", folder / "site", folder / "nikon", photos, watch, cable}) {
            fs::create_directories(made);
        }
        fs::copy_file(VEXTRONA_NIKON_SIM, folder / "nikon" / "D40_Mod.md3");
        // The final 1 replaces a value inherited from the shell, so the run uses the simulators
        // and folders made here.
        setenv("VEXTRONA_HOME", folder.c_str(), 1);
        setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM, 1);
        setenv("CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR, 1);
        setenv("VEXTRONA_SIM_PHOTOS", photos.c_str(), 1);
        photograph = (photos / "photograph.jpg").string();
        // `made` covers both files. When the settings file cannot be opened, && skips drawing and
        // encoding the photograph.
        FILE* settings = std::fopen((folder / "vextrona.ini").c_str(), "wb");
        bool made =
            settings != nullptr &&
            WritePictureFile(photograph, SyntheticPhotograph(kPhotoWidth, kPhotoHeight), 90);
        if (settings != nullptr) {
            // WATCH_DIR is the same folder that Watched renames its files into, and the disk: port
            // is the `cable` folder made above.
            std::fprintf(settings,
                         "[CAPTURE]\nGPHOTO_MODEL=Vextrona Simulated Camera\nGPHOTO_PORT=disk:%s\n"
                         "WATCH_DIR=%s\nAUTO_FORWARD=0\n",
                         cable.c_str(), watch.c_str());
            std::fclose(settings);
        }
        // The same library path as in VEXTRONA_CANON_SDK, loaded here for the one function that
        // presses the simulated shutter.
        canon.Load(VEXTRONA_CANON_SIM);
        pressCanonShutter = reinterpret_cast<void (*)()>(canon.Symbol("vxcanon_sim_press_shutter"));
        if (!made || pressCanonShutter == nullptr) {
            std::fprintf(stderr, "cannot make the benchmark files in %s\n", folder.c_str());
            std::exit(1);
        }

        workspace = std::make_unique<Workspace>(Ports{.windowQueue = &windowQueue});
        Workspace& ws = *workspace;
        ws.folders.TempFolder = folder.string();
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
        // The slot's file does not exist yet. It becomes slot 0, the one that ResetSlot selects
        // and Stored looks for.
        ws.AddSlot((folder / "site" / "slot.jpg").string());
    }
    ~Fixture() {
        // The workspace goes before its folder, so nothing of it is still at work on files being
        // deleted.
        workspace.reset();
        fs::remove_all(folder);
    }

    // Gives each import the same start, slot 0 and a 480x360 box, whatever the one before it left
    // in the workspace.
    void ResetSlot() const {
        workspace->openPage.CurrentSlot = 0;
        workspace->slotPicture.SlotWidth = 480;
        workspace->slotPicture.SlotHeight = 360;
    }
    // The slot's file existing is the sign of arrival, so it has to be deleted before a shot for
    // the answer to mean anything.
    bool Stored() const { return fs::exists(workspace->openPage.SlotPaths[0]); }
};

// A Timed entry holds a plain function pointer with no room for arguments, so the benchmarks reach
// the fixture through this. It points at a local of main.
Fixture* fixture = nullptr;

void Import(benchmark::State& state) {
    for (auto _ : state) {
        fixture->ResetSlot();
        benchmark::DoNotOptimize(fixture->workspace->ImportSlotPicture(fixture->photograph, true));
    }
}

// One photograph through a camera's driver: `prepare` makes the camera ready to deliver
// it (not timed), `shoot` starts what the user starts (timed), then the driver's ticks run
// until the slot picture is stored.
template <class Prepare, class Shoot>
void ThroughCamera(benchmark::State& state, int captureType, Prepare prepare, Shoot shoot) {
    Workspace& ws = *fixture->workspace;
    ws.capture.CaptureType = captureType;
    // The camera is opened once for all the shots of a run and before the loop, so opening it is
    // not in the times.
    if (!ws.InitCamera()) {
        state.SkipWithError("the camera did not open");
        return;
    }
    int shot = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture->ResetSlot();
        // fs::remove only returns false for a file that is not there, so the first shot needs no
        // special case.
        fs::remove(ws.openPage.SlotPaths[0]);
        // Each shot of a session goes to a capture file of its own.
        fs::remove(ws.CaptureFileName());
        prepare(++shot);
        state.ResumeTiming();
        shoot();
        // The view's ticks, and what the camera's thread sends back to the window.
        for (int tick = 0; tick < 1000 && !fixture->Stored(); ++tick) {
            // One tick polls the driver, waits for work from its thread and runs it, so a picture
            // stored by that work ends the loop at the next check. After 1000 ticks without one
            // the loop gives up.
            ws.PollCamera();
            fixture->windowQueue.WaitForWork(10);
            fixture->windowQueue.RunPending();
        }
    }
    if (!fixture->Stored()) state.SkipWithError("no photograph arrived");
    // SkipWithError does not leave the function, so the camera is closed on this path too and the
    // next benchmark can open its own.
    ws.CloseCamera();
}

// The `shoot` of cameras whose photograph is already on its way when `prepare` returns: the ticks
// alone are timed.
void Nothing() {}

void Canon(benchmark::State& state) {
    // The simulated camera reads its photograph when the shutter is pressed.
    ThroughCamera(
        state, 1, [](int) { fixture->pressCanonShutter(); }, Nothing);
}

// The one camera here whose TakePhoto is inside the time, as its `shoot`; there is nothing to
// prepare.
void Nikon(benchmark::State& state) {
    ThroughCamera(
        state, 2, [](int) {}, [] { fixture->workspace->TakePhoto(); });
}

// TakePhoto runs in `prepare`, so the clock starts when it has returned and covers the ticks up to
// the stored picture.
void Gphoto(benchmark::State& state) {
    ThroughCamera(
        state, 11, [](int) { fixture->workspace->TakePhoto(); }, Nothing);
}

void Watched(benchmark::State& state) {
    ThroughCamera(
        state, 12,
        [](int shot) {
            const fs::path part = fixture->folder / "upload.part";
            fs::copy_file(fixture->photograph, part, fs::copy_options::overwrite_existing);
            // Both paths lie under the fixture's folder, so the rename is a single step within one
            // file system: the watched folder never shows a half-written photograph. The number
            // gives each shot of a run its own name.
            fs::rename(part, fixture->watch / ("shot" + std::to_string(shot) + ".jpg"));
        },
        Nothing);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Made after the arguments are checked, so a mistyped option ends the program before any file
    // is written.
    Fixture made;
    fixture = &made;
    // A goal of 1.10 leaves a camera's own part a tenth of the import's time: if the import takes
    // 50 ms, the whole way from the camera may take 55 ms.
    RunAndSummarise({{kImport, Import},
                     {kCanon, Canon},
                     {kNikon, Nikon},
                     {kGphoto, Gphoto},
                     {kWatched, Watched}},
                    {{kCanon, kImport, "Canon camera / import", 1.10},
                     {kNikon, kImport, "Nikon camera / import", 1.10},
                     {kGphoto, kImport, "gphoto2 camera / import", 1.10},
                     {kWatched, kImport, "watched folder / import", 1.10}});
    return 0;
}
