// Slot picture files against the smallest file libjpeg's own tool makes of the same pixels at
// the same quality (`cjpeg -optimize`, and `cjpeg -optimize -progressive` for the progressive
// setting, stated as ratios of bytes), and the time of the slot writer against a plain encode
// with the standard Huffman tables.
#include <benchmark/benchmark.h>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"

namespace {

// Encodes one synthetic picture into memory through the slot writer, baseline and progressive, and
// through a bare libjpeg encoder, and afterwards compares the sizes of files made from the same
// pixels. The timed bodies and CompareSizes read `fixture`, which main must set first.
// CompareSizes runs after the timing and needs the cjpeg program; where a step fails for a
// quality, the ratios of that quality are left out.
constexpr int kWidth = 1920;
constexpr int kHeight = 1280;

const char* const kSlotWrite = "slot encode 1920x1280 q30";
const char* const kProgressiveWrite = "progressive slot encode 1920x1280 q30";
const char* const kPlainWrite = "standard-table encode 1920x1280 q30";

struct Fixture {
    std::filesystem::path folder = MakeBenchFolder();
    PictureSurface pixels = SyntheticPhotograph(kWidth, kHeight);

    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture* fixture = nullptr;

// The writer as it was before its tables were optimized: jpeg_set_defaults and the quality.
void PlainEncode(const PictureSurface& picture, FILE* file, int quality) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // an error. The standard one ends the process on a fatal error, so this function has no
    // failure to return.
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = static_cast<JDIMENSION>(picture.width);
    codec.image_height = static_cast<JDIMENSION>(picture.height);
    codec.input_components = 3;
    // A libjpeg-turbo extension: rows enter with blue first, three bytes to a pixel, and need no
    // rearranging.
    codec.in_color_space = JCS_EXT_BGR;
    // Must follow the input colour space, from which it picks the file's own, and come before
    // jpeg_set_quality, whose tables it would otherwise overwrite with those of its default
    // quality.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter of its own.
        // The cast is there because the interface takes non-const rows, though it only reads them.
        JSAMPROW row[1] = {
            const_cast<JSAMPLE*>(picture.RowFromTop(static_cast<int>(codec.next_scanline)))};
        jpeg_write_scanlines(&codec, row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
}

bool PlainEncodeFile(const PictureSurface& picture, const std::string& path, int quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    PlainEncode(picture, file, quality);
    // Buffered bytes may be written only at the close, so a full disk can show up here first.
    return std::fclose(file) == 0;
}

// Both encoders write into the same memory stream, so that only the encoding is timed, not
// the slot writer's temporary file and rename.
void SlotWriteIn(benchmark::State& state, JpegCoding coding) {
    for (auto _ : state) {
        char* bytes = nullptr;
        size_t size = 0;
        FILE* stream = open_memstream(&bytes, &size);
        benchmark::DoNotOptimize(WriteJpegFile(stream, fixture->pixels, 30, coding));
        // `bytes` and `size` are settled only by a flush or close, and the buffer belongs to the
        // caller, so the stream is closed first and the buffer freed after.
        std::fclose(stream);
        std::free(bytes);
    }
}

void SlotWrite(benchmark::State& state) {
    SlotWriteIn(state, JpegCoding::kBaseline);
}

void ProgressiveSlotWrite(benchmark::State& state) {
    SlotWriteIn(state, JpegCoding::kProgressive);
}

void PlainWrite(benchmark::State& state) {
    for (auto _ : state) {
        char* bytes = nullptr;
        size_t size = 0;
        FILE* stream = open_memstream(&bytes, &size);
        // Quality 30 and the stream handling match SlotWriteIn, so the ratio compares the encoders
        // alone.
        PlainEncode(fixture->pixels, stream, 30);
        std::fclose(stream);
        std::free(bytes);
    }
}

// The pixels as a binary PPM file, which cjpeg reads.
void WritePpm(const PictureSurface& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    std::vector<char> row(static_cast<size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.RowFromTop(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            // PPM wants red first: stored bytes 10, 20, 30 go out as 30, 20, 10.
            row[i] = static_cast<char>(bgr[i + 2]);
            row[i + 1] = static_cast<char>(bgr[i + 1]);
            row[i + 2] = static_cast<char>(bgr[i]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

double FileBytes(const std::string& path) {
    // file_size throws for a missing file, so call this only once the file is written. The double
    // keeps the ratios from being whole-number divisions.
    return static_cast<double>(std::filesystem::file_size(path));
}

void CompareSizes() {
    const std::filesystem::path& folder = fixture->folder;
    const std::string ppm = (folder / "pixels.ppm").string();
    WritePpm(fixture->pixels, ppm);
    std::printf("\nSlot file bytes against cjpeg of the same pixels (goal 1.00 or less):\n");
    for (const int quality : {30, 80}) {
        const std::string slot = (folder / "slot.jpg").string();
        const std::string progressive = (folder / "progressive.jpg").string();
        const std::string reference = (folder / "reference.jpg").string();
        const std::string progressiveReference = (folder / "progressive_reference.jpg").string();
        const std::string plain = (folder / "plain.jpg").string();
        const std::string cjpeg = "cjpeg -quality " + std::to_string(quality) + " -optimize ";
        // The quotes keep a folder name with spaces in one argument.
        const std::string command = cjpeg + "-outfile '" + reference + "' '" + ppm + "'";
        const std::string progressiveCommand =
            cjpeg + "-progressive -outfile '" + progressiveReference + "' '" + ppm + "'";
        // The tests stop at the first failure, and the loop then goes on with the next quality.
        // The file names do not depend on the quality, so the files of 80 replace those of 30.
        if (!WritePictureFile(slot, fixture->pixels, quality) ||
            !WritePictureFile(progressive, fixture->pixels, quality, JpegCoding::kProgressive) ||
            !PlainEncodeFile(fixture->pixels, plain, quality) ||
            std::system(command.c_str()) != 0 || std::system(progressiveCommand.c_str()) != 0) {
            std::printf("  q%d: cjpeg (libjpeg-turbo-progs) is needed for the comparison\n",
                        quality);
            continue;
        }
        // Below 1 the slot file is the smaller: 95,000 bytes against 100,000 print as 0.950.
        std::printf("  q%d: slot / cjpeg -optimize %.3f, standard tables / cjpeg -optimize %.3f\n",
                    quality, FileBytes(slot) / FileBytes(reference),
                    FileBytes(plain) / FileBytes(reference));
        std::printf("  q%d: progressive slot / cjpeg -optimize -progressive %.3f\n", quality,
                    FileBytes(progressive) / FileBytes(progressiveReference));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Fixture made;
    fixture = &made;
    RunAndSummarise(
        {{kSlotWrite, SlotWrite},
         {kProgressiveWrite, ProgressiveSlotWrite},
         {kPlainWrite, PlainWrite}},
        {{kSlotWrite, kPlainWrite, "slot write / standard-table encode", 1.3},
         {kProgressiveWrite, kPlainWrite, "progressive slot write / standard-table encode"}});
    CompareSizes();
    return 0;
}
