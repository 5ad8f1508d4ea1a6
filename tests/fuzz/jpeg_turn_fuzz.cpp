// The lossless JPEG turn on arbitrary bytes: it refuses or gives a stream that reads as the
// picture turned.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/file_system.h"
#include "fuzz_support.h"
#include "picture/jpeg_file.h"
#include "picture/jpeg_turn.h"

namespace {

// The stream's size when it reads as a picture.
bool ReadSize(std::string_view bytes, int& width, int& height) {
    const FileHandle file = MemoryFile(bytes);
    PictureSurface picture;
    PictureRect part;
    return file && ReadJpegFile(file.get(), {}, picture, part, width, height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = AsText(data, size);
    if (AnnouncesLargeJpeg(bytes)) return 0;
    int width = 0;
    int height = 0;
    const bool readable = ReadSize(bytes, width, height);
    for (const QuarterTurn turn : {QuarterTurn::kLeft, QuarterTurn::kRight, QuarterTurn::kHalf}) {
        std::string turned;
        if (!TurnJpegLosslessly(bytes, turn, turned)) {
            Expect(turned.empty(), "a refused turn gives nothing");
            continue;
        }
        // The library may turn what the reader refuses; what the reader reads must turn.
        if (!readable) continue;
        int turnedWidth = 0;
        int turnedHeight = 0;
        Expect(ReadSize(turned, turnedWidth, turnedHeight), "a turned picture reads");
        const bool quarter = turn != QuarterTurn::kHalf;
        Expect(
            turnedWidth == (quarter ? height : width) && turnedHeight == (quarter ? width : height),
            "the turn exchanges the sides of a quarter turn only");
    }
    return 0;
}
