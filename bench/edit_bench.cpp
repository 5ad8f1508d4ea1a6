// Times the editing kernels on a 24-megapixel photograph against their straightforward
// double-precision versions, the trimming view's repaint, and the lossless turn of a slot
// JPEG against decoding, turning and encoding it again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "base/file_system.h"
#include "bench_support.h"
#include "edit/hsv_adjust.h"
#include "edit/rotate.h"
#include "edit/trim_session.h"
#include "picture/jpeg_file.h"
#include "picture/jpeg_turn.h"
#include "picture/stretch.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kAngle = 0.0328;

const char* const kTurnReference = "RotateDibBilinear reference 6000x4000";
const char* const kTurnOne = "RotateDibBilinear 6000x4000, 1 thread";
const char* const kTurnAll = "RotateDibBilinear 6000x4000, all cores";
const char* const kAdjustReference = "AdjustPixels reference 6000x4000";
const char* const kAdjustOne = "AdjustPixels 6000x4000, 1 thread";
const char* const kAdjustReferencePreview = "AdjustPixels reference 480x360";
const char* const kAdjustPreviewOne = "AdjustPixels 480x360, 1 thread";
const char* const kAdjustPreview = "AdjustPixels 480x360 (preview), all cores";
const char* const kQuarter = "RotateSurface90 6000x4000";
const char* const kHalf = "TurnSurface by 180 degrees 6000x4000";
const char* const kCopy = "memcpy 6000x4000";
const char* const kJpegLossless = "TurnJpegLosslessly 1920x1280 slot JPEG";
const char* const kJpegReencoded = "decode, RotateSurface90, encode 1920x1280 slot JPEG";
const char* const kPaint = "PaintTrimView from 6000x4000";

// Drawn at the first call and kept for the whole run. It is shared and const, so a benchmark that
// changes pixels takes a copy.
const PictureSurface& Photo() {
    static const PictureSurface photo = SyntheticPhotograph(kWidth, kHeight);
    return photo;
}

const PictureSurface& Preview() {
    static const PictureSurface preview = [] {
        PictureSurface small;
        small.Create(480, 360, kWhite);
        // The whole 3:2 photograph is squeezed into the 4:3 preview, 6000 / 480 = 12.5 times
        // across and 4000 / 360 = 11.1 times down. The distortion does not matter here, as the
        // preview only supplies pixels to adjust.
        StretchPicture(Photo(), {0, 0, kWidth, kHeight}, small, {0, 0, 480, 360});
        return small;
    }();
    return preview;
}

// `threads` picks the version: negative for the reference, otherwise the number passed on to
// RotateDibBilinear, where TurnAll's 0 stands for all cores.
void Turn(benchmark::State& state, int threads) {
    // Allocated and filled before the loop, so the first pass does not pay for fresh memory. It is
    // not cleared between passes; each turn writes over the last one's result.
    std::vector<uint8_t> out(Photo().pixels.size(), 255);
    for (auto _ : state) {
        if (threads < 0) {
            RotateDibBilinearReference(kWidth, kHeight, Photo().pixels.data(), out.data(), kAngle);
        } else {
            RotateDibBilinear(kWidth, kHeight, Photo().pixels.data(), out.data(), kAngle, threads);
        }
        benchmark::DoNotOptimize(out.data());
    }
}
void TurnReference(benchmark::State& state) {
    Turn(state, -1);
}
void TurnOne(benchmark::State& state) {
    Turn(state, 1);
}
void TurnAll(benchmark::State& state) {
    Turn(state, 0);
}

// threads < 0 for the reference.
void Adjust(benchmark::State& state, const PictureSurface& picture, int threads) {
    // A copy of its own, because the adjustment works in place and `picture` is shared with the
    // other benchmarks.
    PictureSurface work = picture;
    for (auto _ : state) {
        // From the same picture each time, as the preview does.
        std::memcpy(work.pixels.data(), picture.pixels.data(), picture.pixels.size());
        if (threads < 0) {
            // The amounts 20 and -15 must stay the same in both branches, or the ratio would
            // compare different work.
            AdjustPixelsReference(work.height, 20, -15, work.width, work.pixels.data());
        } else {
            AdjustPixels(work.height, 20, -15, work.width, work.pixels.data(), threads);
        }
        benchmark::DoNotOptimize(work.pixels.data());
    }
}
void AdjustReference(benchmark::State& state) {
    Adjust(state, Photo(), -1);
}
void AdjustOne(benchmark::State& state) {
    Adjust(state, Photo(), 1);
}
void AdjustReferencePreview(benchmark::State& state) {
    Adjust(state, Preview(), -1);
}
void AdjustPreviewOne(benchmark::State& state) {
    Adjust(state, Preview(), 1);
}
// Stands in no ratio: the goal for the preview is set on the single thread, and this time is
// printed for itself.
void AdjustPreview(benchmark::State& state) {
    Adjust(state, Preview(), 0);
}

// The picture turned each time is the photograph again, copied into the memory it already
// has; the turn's own rows come from the block the previous turn gave back, as when the user
// turns a shot more than once. memcpy too writes to memory touched before.
void Quarter(benchmark::State& state) {
    PictureSurface picture = Photo();
    for (auto _ : state) {
        RotateSurface90(picture);
        benchmark::DoNotOptimize(picture.pixels.data());
        state.PauseTiming();
        // The quarter turn leaves the picture 4000 wide and 6000 high. The sides must go back
        // together with the pixels, or the next pass would turn a picture of another shape.
        picture.width = Photo().width;
        picture.height = Photo().height;
        picture.pixels = Photo().pixels;
        state.ResumeTiming();
    }
}

// Needs no restoring between passes: a half turn keeps the width and height, and the next one
// undoes it, so the passes alternate between the upright and the upside-down photograph.
void Half(benchmark::State& state) {
    PictureSurface picture = Photo();
    for (auto _ : state) {
        TurnSurface(picture, QuarterTurn::kHalf);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}

// A slot picture as the program writes it, with quarter turns possible without decoding.
const std::string& SlotJpeg() {
    static const std::string jpeg = [] {
        // Both sides are multiples of 16 (1920 = 120 x 16, 1280 = 80 x 16), the largest block size
        // usual in JPEG, so no partial blocks at the edges stand in the way of a lossless turn.
        const PictureSurface picture = SyntheticPhotograph(1920, 1280);
        FILE* file = std::tmpfile();
        std::string bytes;
        if (file != nullptr && WriteJpegFile(file, picture, 90)) {
            // The position after writing is the length of the JPEG, so it must be taken before the
            // rewind.
            bytes.resize(static_cast<size_t>(std::ftell(file)));
            std::rewind(file);
            // A short read gives an empty string, the same result as a temporary file that could
            // not be made or written.
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) bytes.clear();
        }
        if (file != nullptr) std::fclose(file);
        return bytes;
    }();
    return jpeg;
}

void JpegLossless(benchmark::State& state) {
    // Kept outside the loop so that later passes can reuse its memory.
    std::string turned;
    for (auto _ : state) {
        if (!TurnJpegLosslessly(SlotJpeg(), QuarterTurn::kRight, turned)) state.SkipWithError("");
        benchmark::DoNotOptimize(turned.data());
    }
}

void JpegReencoded(benchmark::State& state) {
    // The slot file as the reader meets it: an open file.
    const FileHandle source = MemoryFile(SlotJpeg());
    if (!source) {
        state.SkipWithError("");
        return;
    }
    for (auto _ : state) {
        PictureSurface picture;
        PictureRect part;
        int width = 0;
        int height = 0;
        // The previous pass left the file position behind the data it read, and each decode has to
        // start at the first byte.
        std::rewind(source.get());
        if (!ReadJpegFile(source.get(), {}, picture, part, width, height)) state.SkipWithError("");
        RotateSurface90(picture);
        // A new temporary file for each pass, which the system deletes when it is closed. Making
        // and closing it are part of the time, as is the memory for the decoded picture.
        FILE* file = std::tmpfile();
        if (file == nullptr || !WriteJpegFile(file, picture, 90)) state.SkipWithError("");
        if (file != nullptr) std::fclose(file);
    }
}

// The floor for the turns: the same number of bytes moved in order. The quarter turn may take up
// to seven times as long, as it has to read across the rows.
void Copy(benchmark::State& state) {
    std::vector<uint8_t> out(Photo().pixels.size());
    for (auto _ : state) {
        std::memcpy(out.data(), Photo().pixels.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
}

// A window that shows nothing: the repaint is the engine's part alone.
class SilentTrimWindow : public TrimWindow {
  public:
    // Questions get fixed answers and changes are dropped: after SetText, Text still returns an
    // empty string, and every control counts as enabled.
    std::string Text(int) const override { return {}; }
    void SetText(int, const std::string&) override {}
    bool Checked(int) const override { return false; }
    void SetChecked(int, bool) override {}
    void Enable(int, bool) override {}
    bool Enabled(int) const override { return true; }
    void ShowWindow(bool) override {}
    void Show(int, bool) override {}
    void RedrawView() override {}
    void ResizeWindow(int, int) override {}
    void PostCloseRequest() override {}
    void SetPointerCursor(int) override {}
    void FocusWindow() override {}
};

// Sets up by hand the trimming state that the repaint works from, so that the loop holds
// PaintTrimView and nothing else.
void Paint(benchmark::State& state) {
    Workspace ws{Ports{}};
    SilentTrimWindow window;
    ws.edits.Trimming = std::make_unique<TrimSession>();
    TrimSession& trim = *ws.edits.Trimming;
    trim.dialog = &window;
    trim.source = Photo();
    // The photograph's own shape at view size: 610 / 6000 of its 4000 rows is 406.7, cut to 406.
    trim.viewWidth = 610;
    trim.viewHeight = 406;
    trim.view.Create(610, 406, kWhite);
    // The scaled view is made once, before the loop, so this stretch of 24 million pixels is not
    // in the repaint's time.
    StretchPicture(trim.source, {0, 0, kWidth, kHeight}, trim.view, {0, 0, 610, 406});
    trim.frame.Set(38, 4, 572, 402);
    // A level line at half the view's height (406 / 2 = 203), from a quarter to three quarters of
    // its width (610 / 4 = 152, and 457).
    trim.guide = {PicturePoint{152, 203}, PicturePoint{457, 203}};
    for (auto _ : state) {
        ws.PaintTrimView();
        benchmark::DoNotOptimize(trim.canvas.pixels.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Draws the photograph now, so that no benchmark's time includes it.
    Photo();
    // A goal of 0.2 asks for a fifth of the reference's time. With all cores the goal is 0.04, a
    // further factor of five, which only a machine with enough cores can reach. A goal of 0 prints
    // the ratio without judging it.
    RunAndSummarise(
        {{kTurnReference, TurnReference},
         {kTurnOne, TurnOne},
         {kTurnAll, TurnAll},
         {kAdjustReference, AdjustReference},
         {kAdjustOne, AdjustOne},
         {kAdjustReferencePreview, AdjustReferencePreview},
         {kAdjustPreviewOne, AdjustPreviewOne},
         {kAdjustPreview, AdjustPreview},
         {kQuarter, Quarter},
         {kHalf, Half},
         {kCopy, Copy},
         {kJpegLossless, JpegLossless},
         {kJpegReencoded, JpegReencoded},
         {kPaint, Paint}},
        {{kTurnOne, kTurnReference, "bilinear turn, one thread / reference", 0.2},
         {kTurnAll, kTurnReference, "bilinear turn, all cores / reference", 0.04},
         {kAdjustOne, kAdjustReference, "HSV adjustment / reference", 0.25},
         {kAdjustPreviewOne, kAdjustReferencePreview, "preview, one thread / reference", 0.25},
         {kQuarter, kCopy, "quarter turn / memcpy", 7.0},
         {kHalf, kCopy, "half turn / memcpy", 0},
         {kJpegLossless, kJpegReencoded, "lossless JPEG turn / decode, turn and encode", 0}});
    // Printed because the all-cores times depend on it. The library returns 0 when it cannot tell
    // the number.
    std::printf("cores: %u\n", std::thread::hardware_concurrency());
    return 0;
}
