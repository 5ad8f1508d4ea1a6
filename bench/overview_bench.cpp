// Times what the slot overview does for a page of 300 slots: the thumbnails decoded on its
// worker threads beside full-size reads of the same slot pictures, and the look at every
// slot's file and marks that each refresh makes on the window's thread. At 1/8 the library
// still reads every coefficient of a photograph-like picture, which is most of what a
// thumbnail costs: it saves the inverse transforms, the colour conversion and the rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/picture_file.h"
#include "picture/thumbnail.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 300;
constexpr int kSlotWidth = 480;
constexpr int kSlotHeight = 360;
// The overview's thumbnail box.
constexpr int kThumbnailWidth = 60;
constexpr int kThumbnailHeight = 45;

const char* const kThumbnails = "ReadThumbnail 300 slots of 480x360";
const char* const kFullReads = "ReadPictureFile 300 slots of 480x360";
const char* const kLook = "PictureVersionOf and SlotMarkOf 300 slots";

struct Fixture {
    fs::path folder;
    std::vector<std::string> slots;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        folder = MakeBenchFolder();
        fs::create_directories(folder / "capture");
        bool made = true;
        for (int i = 1; i <= kSlots && made; ++i) {
            slots.push_back((folder / ("slot_" + std::to_string(i) + ".jpg")).string());
            // Each picture its own, so that no decode is a copy of another one's.
            made = WritePictureFile(slots.back(), SyntheticPhotograph(kSlotWidth, kSlotHeight + i),
                                    75);
        }
        if (!made) {
            std::fprintf(stderr, "cannot make the slot pictures in %s\n", folder.c_str());
            std::exit(1);
        }
        workspace = std::make_unique<Workspace>(Ports{});
        workspace->capture.CaptureFolder = (folder / "capture").string();
        workspace->capture.SessionStamp = "20120315_101530";
        for (const std::string& slot : slots) workspace->AddSlot(slot);
        // Every other slot shot, every third edited.
        for (int i = 0; i < kSlots; ++i) {
            if (i % 2 == 0) {
                FILE* capture = std::fopen(workspace->CaptureFileNameFor(i).c_str(), "wb");
                if (capture != nullptr) std::fclose(capture);
            }
            if (i % 3 == 0) workspace->edits.SlotEdits.Edited(slots[static_cast<size_t>(i)]);
        }
    }
    ~Fixture() {
        workspace.reset();
        fs::remove_all(folder);
    }
};

Fixture* fixture = nullptr;

void Thumbnails(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& slot : fixture->slots) {
            PictureSurface thumbnail;
            benchmark::DoNotOptimize(
                ReadThumbnail(slot, kThumbnailWidth, kThumbnailHeight, thumbnail));
        }
    }
}

void FullReads(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& slot : fixture->slots) {
            PictureSurface picture;
            benchmark::DoNotOptimize(ReadPictureFile(slot, picture));
        }
    }
}

void Look(benchmark::State& state) {
    const Workspace& ws = *fixture->workspace;
    for (auto _ : state) {
        for (int i = 0; i < kSlots; ++i) {
            benchmark::DoNotOptimize(PictureVersionOf(fixture->slots[static_cast<size_t>(i)]));
            benchmark::DoNotOptimize(ws.SlotMarkOf(i));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    RunAndSummarise({{kThumbnails, Thumbnails}, {kFullReads, FullReads}, {kLook, Look}},
                    {{kThumbnails, kFullReads, "thumbnails / full reads", 0.6},
                     {kLook, kThumbnails, "refresh look / thumbnails", 0.05}});
    return 0;
}
