// The slot's downscale of a 24-megapixel zone plate against ImageMagick's default resize of
// the same cut (aliasing and detail contrast as tests/support/zone_plate.h defines them),
// and the time of the filter against the area-average stretch on the same decoded cut.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_support.h"
#include "picture/centre_cut.h"
#include "picture/photograph_scale.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"
#include "support/camera_photos.h"
#include "support/zone_plate.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kSlotWidth = 480;
constexpr int kSlotHeight = 360;
// As in the test: five times the slot's Nyquist frequency at the chart's side edges.
constexpr double kEdge = 2.5 * kSlotWidth / kWidth;

const char* const kFiltered = "ScalePhotograph 1334x1000 cut to 480x360";
const char* const kAveraged = "StretchPicture 1334x1000 cut to 480x360";

struct Fixture {
    std::filesystem::path folder = MakeBenchFolder();
    std::string chart = (folder / "chart.jpg").string();
    PictureSurface decoded;
    PictureRect cut;

    Fixture() {
        const std::string jpeg = CameraJpeg(ZonePlate(kWidth, kHeight, kEdge), {}, 95);
        FILE* file = std::fopen(chart.c_str(), "wb");
        if (file == nullptr || std::fwrite(jpeg.data(), 1, jpeg.size(), file) != jpeg.size()) {
            std::fprintf(stderr, "cannot write the chart in %s\n", folder.c_str());
            std::exit(1);
        }
        std::fclose(file);
        decoded = Read(kScaleRoom, cut);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    // The chart's slot cut as the import decodes it with `room`; at full size with 0.
    PictureSurface Read(double room, PictureRect& part) const {
        PictureSurface picture;
        int fullWidth = 0;
        int fullHeight = 0;
        ReadPicturePart(
            chart,
            [room](int width, int height) {
                const PictureRect slotCut = CentreCut(width, height, kSlotWidth, kSlotHeight);
                return room > 0 ? WantedPart{slotCut, kSlotWidth, kSlotHeight, room}
                                : WantedPart{slotCut, 0, 0};
            },
            picture, part, fullWidth, fullHeight);
        return picture;
    }
};

Fixture* fixture = nullptr;

PictureSurface Slot() {
    PictureSurface slot;
    slot.Create(kSlotWidth, kSlotHeight, kWhite);
    return slot;
}

void Filtered(benchmark::State& state) {
    PictureSurface slot = Slot();
    for (auto _ : state) {
        ScalePhotograph(fixture->decoded, fixture->cut, slot);
        benchmark::ClobberMemory();
    }
}

void Averaged(benchmark::State& state) {
    PictureSurface slot = Slot();
    for (auto _ : state) {
        StretchPicture(fixture->decoded, fixture->cut, slot, {0, 0, kSlotWidth, kSlotHeight});
        benchmark::ClobberMemory();
    }
}

void CompareWithImageMagick() {
    // The chart's cut as the reader sees it at full size: what ImageMagick is given.
    PictureRect fullCut;
    const PictureSurface full = fixture->Read(0, fullCut);
    PictureSurface cut;
    cut.Create(fullCut.width, fullCut.height, kWhite);
    StretchPicture(full, fullCut, cut, {0, 0, fullCut.width, fullCut.height});
    const auto reference =
        ImageMagickResize(cut, kSlotWidth, kSlotHeight, fixture->folder.string());
    if (!reference) {
        std::printf("\nImageMagick's convert is needed for the zone plate comparison\n");
        return;
    }
    PictureSurface filtered = Slot();
    ScalePhotograph(fixture->decoded, fixture->cut, filtered);
    // What the slots had before: the smallest scale that covers the slot, area-averaged.
    PictureRect eighthCut;
    const PictureSurface eighth = fixture->Read(1, eighthCut);
    PictureSurface averaged = Slot();
    StretchPicture(eighth, eighthCut, averaged, {0, 0, kSlotWidth, kSlotHeight});
    // The cut is centred on the chart: its side edges are nearer the centre.
    const double cutEdge = kEdge * fullCut.width / kWidth;
    const auto measure = [&](const PictureSurface& slot) {
        return MeasureZonePlate(slot, fullCut.width, fullCut.height, cutEdge);
    };
    const ZoneMeasures theirs = measure(*reference);
    std::printf("\nZone plate %dx%d, cut %dx%d, to %dx%d (aliasing %%, detail contrast):\n", kWidth,
                kHeight, fullCut.width, fullCut.height, kSlotWidth, kSlotHeight);
    std::printf("  ImageMagick -resize (full cut)       %6.2f  %5.3f\n", theirs.aliasing,
                theirs.detailContrast);
    for (const auto& [name, slot, decodedWidth] :
         {std::tuple{"slot filter (decoded", &filtered, fixture->decoded.width},
          std::tuple{"area average (decoded", &averaged, eighth.width}}) {
        const ZoneMeasures ours = measure(*slot);
        std::printf(
            "  %s at %4d wide) %6.2f  %5.3f   ratio %.2f (goal 1.20 or less), %.3f "
            "(goal 0.95 or more)\n",
            name, decodedWidth, ours.aliasing, ours.detailContrast, ours.aliasing / theirs.aliasing,
            ours.detailContrast / theirs.detailContrast);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    RunAndSummarise({{kFiltered, Filtered}, {kAveraged, Averaged}},
                    {{kFiltered, kAveraged, "filter / area average", 0}});
    CompareWithImageMagick();
    return 0;
}
