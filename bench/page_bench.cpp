// Times loading a large page with many slots, and importing a 24-megapixel photograph into
// a slot beside a full-size read of the same photograph.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 300;
constexpr size_t kPageBytes = 2 * 1024 * 1024;
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

const char* const kLoad = "LoadPage 2 MB, 300 slots";
const char* const kImport = "ImportSlotPicture 6000x4000 into 480x360";
const char* const kFullRead = "ReadPictureFile 6000x4000";

// Smooth light, a fine texture and noise, so that the JPEG is as costly as a photograph.
PictureSurface Photograph() {
    PictureSurface picture;
    picture.Create(kPhotoWidth, kPhotoHeight, 0);
    std::vector<int> across(kPhotoWidth);
    for (int x = 0; x < kPhotoWidth; ++x) {
        across[x] = static_cast<int>(50 * std::sin(x / 700.0) + 10 * std::sin(x / 3.0));
    }
    uint32_t noise = 12345;
    for (int y = 0; y < kPhotoHeight; ++y) {
        const int down = static_cast<int>(120 + 50 * std::cos(y / 900.0) + 8 * std::sin(y / 4.0));
        uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                noise = noise * 1664525u + 1013904223u;
                const int value =
                    down + across[x] * (c + 1) / 2 + static_cast<int>(noise >> 28) - 8;
                row[x * 3 + c] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
            }
        }
    }
    return picture;
}

// A page of about 2 MB: paragraphs of text with 300 pictures spread through it.
std::string LargePage() {
    std::string page = "<html><head><title>Catalogue</title></head>\n<body>\n";
    const std::string paragraph =
        "<p class=\"item\">Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
        "eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>\n";
    const size_t perSlot = kPageBytes / kSlots;
    for (int i = 1; i <= kSlots; ++i) {
        const size_t until = page.size() + perSlot;
        while (page.size() < until) page += paragraph;
        page += "<div><img src=\"img/item_" + std::to_string(i) + ".jpg\" width=\"480\" alt=\"" +
                std::to_string(i) + "\"></div>\n";
    }
    return page + "</body></html>\n";
}

struct Fixture {
    fs::path folder;
    std::string page;
    std::string photograph;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        std::string pattern = (fs::temp_directory_path() / "vextrona-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        fs::create_directories(folder / "capture");
        fs::create_directories(folder / "site" / "img");
        setenv("VEXTRONA_HOME", folder.c_str(), 1);

        PictureSurface slot;
        slot.Create(480, 360, 0xC8C8C8);
        const std::string first = (folder / "site" / "img" / "item_1.jpg").string();
        bool made = WritePictureFile(first, slot, 30);
        for (int i = 2; i <= kSlots; ++i) {
            fs::copy_file(first, folder / "site" / "img" / ("item_" + std::to_string(i) + ".jpg"));
        }
        page = (folder / "site" / "index.htm").string();
        FILE* out = std::fopen(page.c_str(), "wb");
        const std::string text = LargePage();
        made =
            made && out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (out != nullptr) std::fclose(out);
        photograph = (folder / "capture.jpg").string();
        made = made && WritePictureFile(photograph, Photograph(), 90);
        if (!made) {
            std::fprintf(stderr, "cannot make the benchmark files in %s\n", folder.c_str());
            std::exit(1);
        }

        workspace = std::make_unique<Workspace>(Ports{});
        workspace->TempFolder = folder.string();
        workspace->InitPictureSurfaces();
        workspace->PrepareBrowser();
        workspace->UpdateBrowser = -1;
    }
    ~Fixture() {
        workspace.reset();
        fs::remove_all(folder);
    }
};

Fixture* fixture = nullptr;

void Load(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture->workspace->LoadPage(fixture->page, false));
    if (fixture->workspace->SlotCount != kSlots) state.SkipWithError("wrong slot count");
}

void Import(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    if (ws.SlotCount == 0) ws.LoadPage(fixture->page, false);
    for (auto _ : state) {
        ws.CurrentSlot = 0;
        ws.SlotWidth = 480;
        ws.SlotHeight = 360;
        benchmark::DoNotOptimize(ws.ImportSlotPicture(fixture->photograph, false));
    }
}

void FullRead(benchmark::State& state) {
    for (auto _ : state) {
        PictureSurface picture;
        benchmark::DoNotOptimize(ReadPictureFile(fixture->photograph, picture));
    }
}

// The console report, keeping each benchmark's time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    std::map<std::string, double> milliseconds;
};

void PrintSummary(const std::map<std::string, double>& ms) {
    std::printf("\nSummary (wall time per call, one core):\n");
    for (const auto& [name, time] : ms) std::printf("  %-44s %8.2f ms\n", name.c_str(), time);
    if (ms.count(kImport) != 0 && ms.count(kFullRead) != 0 && ms.at(kFullRead) > 0) {
        std::printf("  %-44s %8.2f (goal 0.90 or less)\n", "import / full read",
                    ms.at(kImport) / ms.at(kFullRead));
    }
    if (ms.count(kLoad) != 0) {
        std::printf("  %-44s %8s\n", "LoadPage goal",
                    ms.at(kLoad) < 15 ? "met (< 15 ms)" : "missed");
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    benchmark::RegisterBenchmark(kLoad, Load)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kImport, Import)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kFullRead, FullRead)->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter.milliseconds);
    return 0;
}
