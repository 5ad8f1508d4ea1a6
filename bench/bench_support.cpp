/*
 * Gives the benchmark programs a repeatable test picture, a libjpeg-turbo decode to compare
 * against, a scratch folder and the run itself. A run registers the timed functions, lets a
 * reporter print the console table while it gathers one time per benchmark name, then prints those
 * times and the wanted ratios. The names are the only link between the two steps, so a ratio must
 * use exactly the names that were registered. The caller has to pass the command line to
 * benchmark::Initialize first.
 */
#include "bench_support.h"

#include <turbojpeg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

PictureSurface SyntheticPhotograph(int width, int height) {
    // The waves are worked out once per column and once per row and then added for each pixel. For
    // 6000x4000 that is 30,000 table entries instead of 72 million evaluations.
    std::vector<int> across(static_cast<size_t>(width) * 3);
    std::vector<int> down(static_cast<size_t>(height) * 3);
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < 3; ++c) {
            across[x * 3 + c] = static_cast<int>(60 * std::sin(x / (900.0 + 200 * c)) +
                                                 12 * std::sin(x / (3.0 + c)));
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int c = 0; c < 3; ++c) {
            down[y * 3 + c] = static_cast<int>(128 + 50 * std::cos(y / (700.0 + 150 * c)) +
                                               10 * std::sin(y / (4.0 + c)));
        }
    }
    PictureSurface picture;
    picture.Create(width, height, 0);
    // The fixed start value makes the same picture on every run. Unsigned arithmetic wraps, so the
    // sequence may overflow freely.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        for (int i = 0; i < width * 3; ++i) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise is -8 to 7. With up to 72 either way
            // from `across` and 68 to 188 from `down`, the sum can reach -12 or 267, hence the
            // clamp.
            const int value = across[i] + down[y * 3 + i % 3] + static_cast<int>(noise >> 28) - 8;
            row[i] = static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
        }
    }
    return picture;
}

bool DecodeWithTurbo(const std::string& path, int width, int height, std::vector<uint8_t>& output) {
    std::vector<unsigned char> file(std::filesystem::file_size(path));
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    // Cut to what was really read, so that the decoder is never given bytes that did not come from
    // the file.
    file.resize(std::fread(file.data(), 1, file.size(), in));
    std::fclose(in);
    tjhandle decoder = tjInitDecompress();
    const int failed =
        tjDecompress2(decoder, file.data(), static_cast<unsigned long>(file.size()), output.data(),
                      width, static_cast<int>(RowStride(width)), height, TJPF_BGR, TJFLAG_BOTTOMUP);
    tjDestroy(decoder);
    return failed == 0;
}

std::filesystem::path MakeBenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vextrona-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so `pattern` is the folder's real path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

namespace {

// The console report, keeping each benchmark's time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, a benchmark's time is their median.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // The run name has no aggregate suffix, so a median replaces the single times stored
            // before it.
            milliseconds[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> milliseconds;
};

void PrintSummary(const std::map<std::string, double>& ms, const std::vector<Ratio>& ratios) {
    std::printf("\nSummary (wall time per call, one core):\n");
    for (const auto& [name, time] : ms) std::printf("  %-44s %8.2f ms\n", name.c_str(), time);
    for (const Ratio& ratio : ratios) {
        // A filter on the command line can leave out either benchmark, and a zero time cannot be
        // divided by.
        if (ms.count(ratio.what) == 0 || ms.count(ratio.over) == 0 || ms.at(ratio.over) <= 0) {
            continue;
        }
        const double value = ms.at(ratio.what) / ms.at(ratio.over);
        std::printf("  %-44s %8.2f", ratio.label.c_str(), value);
        if (ratio.goal > 0) {
            std::printf("  (goal %.2f or less: %s)", ratio.goal,
                        value <= ratio.goal ? "met" : "missed");
        }
        std::printf("\n");
    }
}

}  // namespace

void RunAndSummarise(const std::vector<Timed>& benchmarks, const std::vector<Ratio>& ratios) {
    for (const Timed& timed : benchmarks) {
        benchmark::RegisterBenchmark(timed.name.c_str(), timed.run)->Unit(benchmark::kMillisecond);
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter.milliseconds, ratios);
}
