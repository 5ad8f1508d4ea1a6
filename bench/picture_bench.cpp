// Times the picture files and the stretch on a 24-megapixel photograph-like JPEG, and
// compares the reader and the import's read and scaling with libjpeg-turbo's own decoder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/centre_cut.h"
#include "picture/orientation.h"
#include "picture/photograph_scale.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"
#include "picture/thumbnail.h"

namespace {

// Makes a synthetic JPEG photograph and a copy that carries an orientation mark, checks that both
// can be read, and then times nine loops over them. Each loop body takes its input through the
// global `fixture`, so main has to build the Fixture and set the pointer before RunAndSummarise
// starts. The reads for a slot meet in ReadSlotCut: ReadSlotPart times that step alone, while
// ReadAndScale adds the scaling. The name constants join the list of benchmarks to the list of
// ratios, so both lists must use the same ones.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kSlotWidth = 480;
constexpr int kSlotHeight = 360;

const char* const kFullRead = "ReadPictureFile 6000x4000";
const char* const kTurboDecode = "tjDecompress2 6000x4000";
const char* const kTurboEighth = "tjDecompress2 6000x4000 at 1/8";
const char* const kStretch = "StretchPicture 6000x4000 to 480x360";
const char* const kWrite = "WritePictureFile 480x360 q30";
const char* const kReducedRead = "ReadPicturePart for 480x360";
const char* const kTurnedRead = "ReadPicturePart for 480x360, orientation 6";
const char* const kImportScale = "import read and scale to 480x360";
const char* const kTurnedImportScale = "import read and scale, orientation 6";

// The same photograph with an EXIF block saying it is to be turned a quarter clockwise.
std::string TurnedCopy(const std::string& path) {
    static constexpr unsigned char kExifMarker[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0, 8, 0, 0, 0,
        1,    0,    0x12, 0x01, 3,   0,   1,   0,   0, 0, 6,   0,   0,    0, 0, 0, 0, 0};
    std::ifstream in(path, std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string turned = path + ".turned.jpg";
    std::ofstream out(turned, std::ios::binary);
    // The block goes right behind the first two bytes, the start-of-image marker that must open a
    // JPEG. The other bytes stay as they were, so both files hold the same compressed picture. The
    // size is passed because the block contains zero bytes, at which a string made from the
    // pointer alone would end.
    out << jpeg.substr(0, 2)
        << std::string(reinterpret_cast<const char*>(kExifMarker), sizeof kExifMarker)
        << jpeg.substr(2);
    return turned;
}

struct Fixture {
    std::filesystem::path folder;
    std::string photograph;
    std::string turned;
    PictureSurface decoded;

    Fixture() {
        folder = MakeBenchFolder();
        photograph = (folder / "photograph.jpg").string();
        if (!WritePictureFile(photograph, SyntheticPhotograph(kWidth, kHeight), 90) ||
            !ReadPictureFile(photograph, decoded)) {
            std::fprintf(stderr, "cannot make the test photograph in %s\n", folder.c_str());
            std::exit(1);
        }
        turned = TurnedCopy(photograph);
        PictureSurface thumbnail;
        // A landscape original turned by a quarter must give a thumbnail higher than wide. If the
        // mark were ignored, the turned benchmarks would time a plain upright read, so the program
        // stops here.
        if (!ReadThumbnail(turned, 60, 60, thumbnail) || thumbnail.width >= thumbnail.height) {
            std::fprintf(stderr, "the turned photograph is not read upright\n");
            std::exit(1);
        }
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture* fixture = nullptr;

void FullRead(benchmark::State& state) {
    for (auto _ : state) {
        // A new surface in each pass keeps its making and release within the measured time.
        PictureSurface picture;
        benchmark::DoNotOptimize(ReadPictureFile(fixture->photograph, picture));
    }
}

void TurboDecode(benchmark::State& state) {
    std::vector<uint8_t> output(RowStride(kWidth) * kHeight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodeWithTurbo(fixture->photograph, kWidth, kHeight, output));
    }
}

void TurboEighth(benchmark::State& state) {
    // An eighth of 6000 x 4000 is 750 x 500 with no remainder. libjpeg-turbo rounds scaled sides
    // up, so a side not divisible by 8 would need the same rounding here and in the call.
    std::vector<uint8_t> output(RowStride(kWidth / 8) * (kHeight / 8));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DecodeWithTurbo(fixture->photograph, kWidth / 8, kHeight / 8, output));
    }
}

void Stretch(benchmark::State& state) {
    PictureSurface slot;
    slot.Create(kSlotWidth, kSlotHeight, kWhite);
    for (auto _ : state) {
        // The whole 3:2 photograph goes into the 4:3 slot without a cut, so it shrinks 12.5 times
        // across (6000 / 480) and about 11.1 times down (4000 / 360).
        StretchPicture(fixture->decoded, {0, 0, kWidth, kHeight}, slot,
                       {0, 0, kSlotWidth, kSlotHeight});
        // The loop never reads the slot's pixels, so this makes the compiler treat the writes to
        // memory as seen and keep them.
        benchmark::ClobberMemory();
    }
}

void Write(benchmark::State& state) {
    PictureSurface slot;
    slot.Create(kSlotWidth, kSlotHeight, kWhite);
    // Filled before the loop, so that the writer compresses photograph detail and not the plain
    // white from Create.
    StretchPicture(fixture->decoded, {0, 0, kWidth, kHeight}, slot,
                   {0, 0, kSlotWidth, kSlotHeight});
    const std::string path = (fixture->folder / "slot.jpg").string();
    for (auto _ : state) benchmark::DoNotOptimize(WritePictureFile(path, slot, 30));
}

// The part of the photograph the import cuts for a 480 x 360 slot, decoded with the room
// its filter takes (`room`) or at the smallest scale that covers the slot (1); as the file
// stores it when `storedOrientation` is given.
bool ReadSlotCut(const std::string& path, double room, PictureSurface& picture, PictureRect& part,
                 int* storedOrientation = nullptr) {
    int fullWidth = 0;
    int fullHeight = 0;
    return ReadPicturePart(
        path,
        [room](int width, int height) {
            // A portrait photograph makes the slot portrait, as the import does.
            const bool portrait = height > width;
            const int w = portrait ? kSlotHeight : kSlotWidth;
            const int h = portrait ? kSlotWidth : kSlotHeight;
            // The cut keeps the slot's shape: 6000 x 4000 against 4:3 gives about 5333 x 4000. An
            // eighth of that is about 667 x 500, which still covers 480 x 360 when `room` is 1.
            return WantedPart{CentreCut(width, height, w, h), w, h, room};
        },
        picture, part, fullWidth, fullHeight, PictureKind::kByName, storedOrientation);
}

void ReadSlotPart(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        PictureSurface picture;
        PictureRect part;
        // No orientation pointer is passed, so the picture comes back upright and any turning is
        // part of the measured time.
        benchmark::DoNotOptimize(ReadSlotCut(path, 1, picture, part));
    }
}

// What the import does before it stores the slot: read the cut and scale it upright.
void ReadAndScale(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        PictureSurface picture;
        PictureRect part;
        int orientation = 0;
        benchmark::DoNotOptimize(ReadSlotCut(path, kScaleRoom, picture, part, &orientation));
        // The surface still lies as the file stores it, and ScalePhotographUpright turns it while
        // scaling. The slot must therefore have the upright shape beforehand: 360 x 480 for
        // orientation 6, 480 x 360 for the unturned photograph.
        const bool portrait = SwapsSides(orientation);
        PictureSurface slot;
        slot.Create(portrait ? kSlotHeight : kSlotWidth, portrait ? kSlotWidth : kSlotHeight,
                    kWhite);
        ScalePhotographUpright(picture, part, orientation, slot);
        benchmark::ClobberMemory();
    }
}

void ImportScale(benchmark::State& state) {
    ReadAndScale(state, fixture->photograph);
}

void TurnedImportScale(benchmark::State& state) {
    ReadAndScale(state, fixture->turned);
}

void ReducedRead(benchmark::State& state) {
    ReadSlotPart(state, fixture->photograph);
}

// Upright it is 4000 x 6000: the slot turns portrait, the cut is 4000 x 5333, decoded at
// 1/8 and then turned.
void TurnedRead(benchmark::State& state) {
    ReadSlotPart(state, fixture->turned);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // A local of main, so it outlives the runs, and its destructor removes the folder at the end.
    Fixture made;
    fixture = &made;
    RunAndSummarise(
        {{kFullRead, FullRead},
         {kTurboDecode, TurboDecode},
         {kTurboEighth, TurboEighth},
         {kStretch, Stretch},
         {kWrite, Write},
         {kReducedRead, ReducedRead},
         {kTurnedRead, TurnedRead},
         {kImportScale, ImportScale},
         {kTurnedImportScale, TurnedImportScale}},
        {{kFullRead, kTurboDecode, "full read / turbo decode", 1.05},
         {kReducedRead, kTurboEighth, "part read / turbo decode at 1/8", 0},
         {kTurnedRead, kReducedRead, "turned part read / upright part read", 0},
         {kImportScale, kTurboEighth, "import read+scale / turbo decode at 1/8", 1.3},
         {kTurnedImportScale, kTurboEighth, "turned import / turbo decode at 1/8", 1.3}});
    return 0;
}
