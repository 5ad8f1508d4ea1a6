#include "picture/jpeg_turn.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "base/file_system.h"
#include "picture/jpeg_file.h"

namespace {

struct Handle {
    tjhandle handle = tjInitTransform();
    ~Handle() {
        if (handle != nullptr) tjDestroy(handle);
    }
};

struct Buffer {
    unsigned char* data = nullptr;
    ~Buffer() { tjFree(data); }
};

// Whether the stream holds only what a turn of its blocks keeps meaning: before the picture
// data no application segment but the JFIF one (EXIF, colour profiles and the like are in
// application segments 1 to 15).
bool OnlyJfifMetadata(std::string_view jpeg) {
    const auto byte = [&jpeg](size_t i) { return static_cast<uint8_t>(jpeg[i]); };
    if (jpeg.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF) return false;
        const uint8_t marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA) return true;
        if (marker >= 0xE1 && marker <= 0xEF) return false;
        at += 2 + ((static_cast<size_t>(byte(at + 2)) << 8) | byte(at + 3));
    }
    return false;
}

int Operation(QuarterTurn turn) {
    switch (turn) {
        case QuarterTurn::kLeft:
            return TJXOP_ROT270;
        case QuarterTurn::kRight:
            return TJXOP_ROT90;
        case QuarterTurn::kHalf:
            return TJXOP_ROT180;
    }
    return TJXOP_NONE;
}

}  // namespace

bool TurnJpegLosslessly(std::string_view jpeg, QuarterTurn turn, std::string& turned) {
    if (!OnlyJfifMetadata(jpeg)) return false;
    const Handle transformer;
    if (transformer.handle == nullptr) return false;
    tjtransform transform{};
    transform.op = Operation(turn);
    // A partial block at an edge that the turn moves would come out displaced: refused.
    transform.options = TJXOPT_PERFECT;
    Buffer output;
    unsigned long outputSize = 0;
    if (tjTransform(transformer.handle, reinterpret_cast<const unsigned char*>(jpeg.data()),
                    static_cast<unsigned long>(jpeg.size()), 1, &output.data, &outputSize,
                    &transform, 0) != 0) {
        return false;
    }
    // Damaged entropy data the reader puts up with can come out of the turn damaged in a way
    // it does not: only a turned stream that reads whole is kept. Read at the smallest scale,
    // as only its data is in question.
    const PartChooser smallest = [](int width, int height) {
        return WantedPart{{0, 0, width, height}, std::max(1, width / 8), std::max(1, height / 8)};
    };
    PictureSurface check;
    PictureRect part;
    int width = 0;
    int height = 0;
    const FileHandle copy =
        MemoryFile(std::string_view(reinterpret_cast<const char*>(output.data), outputSize));
    if (!copy || !ReadJpegFile(copy.get(), smallest, check, part, width, height)) return false;
    turned.assign(reinterpret_cast<const char*>(output.data), outputSize);
    return true;
}
