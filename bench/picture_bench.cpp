// Times the picture files and the stretch on a 24-megapixel photograph-like JPEG, and
// compares the reader with libjpeg-turbo's own decoder.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "picture/picture_file.h"
#include "picture/stretch.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kSlotWidth = 480;
constexpr int kSlotHeight = 360;

const char* const kFullRead = "ReadPictureFile 6000x4000";
const char* const kTurboDecode = "tjDecompress2 6000x4000";
const char* const kStretch = "StretchPicture 6000x4000 to 480x360";
const char* const kWrite = "WritePictureFile 480x360 q30";
const char* const kReducedRead = "ReadPictureFileForTarget 480x360";

// Smooth light and colour gradients with a fine texture and sensor-like noise.
PictureSurface Photograph() {
    std::vector<int> across(kWidth * 3);
    std::vector<int> down(kHeight * 3);
    for (int x = 0; x < kWidth; ++x) {
        for (int c = 0; c < 3; ++c) {
            across[x * 3 + c] = static_cast<int>(60 * std::sin(x / (900.0 + 200 * c)) +
                                                 12 * std::sin(x / (3.0 + c)));
        }
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int c = 0; c < 3; ++c) {
            down[y * 3 + c] = static_cast<int>(128 + 50 * std::cos(y / (700.0 + 150 * c)) +
                                               10 * std::sin(y / (4.0 + c)));
        }
    }
    PictureSurface picture;
    picture.Create(kWidth, kHeight, 0);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        for (int i = 0; i < kWidth * 3; ++i) {
            noise = noise * 1664525u + 1013904223u;
            const int value = across[i] + down[y * 3 + i % 3] + static_cast<int>(noise >> 28) - 8;
            row[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    }
    return picture;
}

struct Fixture {
    std::filesystem::path folder;
    std::string photograph;
    PictureSurface decoded;

    Fixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vextrona-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        photograph = (folder / "photograph.jpg").string();
        if (!WritePictureFile(photograph, Photograph(), 90) ||
            !ReadPictureFile(photograph, decoded)) {
            std::fprintf(stderr, "cannot make the test photograph in %s\n", folder.c_str());
            std::exit(1);
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture* fixture = nullptr;

void FullRead(benchmark::State& state) {
    for (auto _ : state) {
        PictureSurface picture;
        benchmark::DoNotOptimize(ReadPictureFile(fixture->photograph, picture));
    }
}

void TurboDecode(benchmark::State& state) {
    std::vector<unsigned char> output(RowStride(kWidth) * kHeight);
    tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        std::vector<unsigned char> file(std::filesystem::file_size(fixture->photograph));
        FILE* in = std::fopen(fixture->photograph.c_str(), "rb");
        file.resize(std::fread(file.data(), 1, file.size(), in));
        std::fclose(in);
        const int failed = tjDecompress2(
            decoder, file.data(), static_cast<unsigned long>(file.size()), output.data(), kWidth,
            static_cast<int>(RowStride(kWidth)), kHeight, TJPF_BGR, TJFLAG_BOTTOMUP);
        benchmark::DoNotOptimize(failed);
    }
    tjDestroy(decoder);
}

void Stretch(benchmark::State& state) {
    PictureSurface slot;
    slot.Create(kSlotWidth, kSlotHeight, kWhite);
    for (auto _ : state) {
        StretchPicture(fixture->decoded, {0, 0, kWidth, kHeight}, slot,
                       {0, 0, kSlotWidth, kSlotHeight});
        benchmark::ClobberMemory();
    }
}

void Write(benchmark::State& state) {
    PictureSurface slot;
    slot.Create(kSlotWidth, kSlotHeight, kWhite);
    StretchPicture(fixture->decoded, {0, 0, kWidth, kHeight}, slot,
                   {0, 0, kSlotWidth, kSlotHeight});
    const std::string path = (fixture->folder / "slot.jpg").string();
    for (auto _ : state) benchmark::DoNotOptimize(WritePictureFile(path, slot, 30));
}

void ReducedRead(benchmark::State& state) {
    for (auto _ : state) {
        PictureSurface picture;
        int fullWidth = 0;
        int fullHeight = 0;
        benchmark::DoNotOptimize(ReadPictureFileForTarget(
            fixture->photograph, kSlotWidth, kSlotHeight, picture, fullWidth, fullHeight));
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
    for (const auto& [name, time] : ms) std::printf("  %-40s %8.2f ms\n", name.c_str(), time);
    const auto ratio = [&](const char* what, const char* over, const char* label) {
        if (ms.count(what) != 0 && ms.count(over) != 0 && ms.at(over) > 0) {
            std::printf("  %-40s %8.2f\n", label, ms.at(what) / ms.at(over));
        }
    };
    ratio(kFullRead, kTurboDecode, "full read / turbo decode");
    ratio(kReducedRead, kFullRead, "reduced read / full read");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    benchmark::RegisterBenchmark(kFullRead, FullRead)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kTurboDecode, TurboDecode)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kStretch, Stretch)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kWrite, Write)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(kReducedRead, ReducedRead)->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter.milliseconds);
    return 0;
}
