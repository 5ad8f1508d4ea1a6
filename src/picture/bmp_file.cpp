/*
 * Reads and writes pictures as BMP files with a 54-byte header and rows of 24-bit pixels. Both
 * directions hold the header in one byte array, and the helpers place its numbers low byte first
 * whatever the machine's own order. Reading checks the header, then the file's length, and only
 * then allocates and fills a surface.
 */
#include "picture/bmp_file.h"

#include <array>
#include <cstdint>
#include <utility>

#include "picture/picture_file.h"

namespace {

constexpr size_t kHeaderBytes = 54;
constexpr uint32_t kColoursUsed = 16777216;
using Header = std::array<uint8_t, kHeaderBytes>;

uint32_t Read32(const Header& header, size_t at) {
    return static_cast<uint32_t>(header[at]) | static_cast<uint32_t>(header[at + 1]) << 8 |
           static_cast<uint32_t>(header[at + 2]) << 16 |
           static_cast<uint32_t>(header[at + 3]) << 24;
}

uint16_t Read16(const Header& header, size_t at) {
    return static_cast<uint16_t>(header[at] | header[at + 1] << 8);
}

void Put32(Header& header, size_t at, uint32_t value) {
    // The value 54 becomes the bytes 54, 0, 0, 0.
    for (size_t i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void Put16(Header& header, size_t at, uint16_t value) {
    header[at] = static_cast<uint8_t>(value);
    header[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Bytes in the file from its start, or -1 when the stream cannot tell.
long FileLength(FILE* file) {
    // This leaves the stream at its end, so the caller must seek before it reads on.
    if (fseek(file, 0, SEEK_END) != 0) return -1;
    return ftell(file);
}

}  // namespace

bool ReadBmpFile(FILE* file, PictureSurface& picture) {
    Header header{};
    if (fread(header.data(), 1, header.size(), file) != header.size()) return false;
    const uint32_t rowsOffset = Read32(header, 10);
    const uint32_t infoSize = Read32(header, 14);
    const auto width = static_cast<int32_t>(Read32(header, 18));
    const auto height = static_cast<int32_t>(Read32(header, 22));
    const uint16_t bitsPerPixel = Read16(header, 28);
    const uint32_t compression = Read32(header, 30);
    // An info header longer than 40 bytes passes, since the fields read here lie within its first
    // 40 and rowsOffset tells where the pixels begin.
    if (infoSize < 40 || bitsPerPixel != 24 || compression != 0) return false;
    // Top-down (negative height) and empty pictures are refused.
    if (width <= 0 || height <= 0) return false;
    const size_t bytes = RowStride(width) * static_cast<size_t>(height);
    if (bytes > kMaxPictureBytes || rowsOffset < kHeaderBytes) return false;
    // The rows must all be there before anything is allocated for them.
    const long length = FileLength(file);
    if (length < 0 || static_cast<size_t>(length) < rowsOffset + bytes) return false;
    if (fseek(file, static_cast<long>(rowsOffset), SEEK_SET) != 0) return false;

    // Filled apart from `picture`, so that a short read leaves the caller's picture as it was.
    PictureSurface read;
    read.width = width;
    read.height = height;
    read.pixels.resize(bytes);
    if (fread(read.pixels.data(), 1, bytes, file) != bytes) return false;
    picture = std::move(read);
    return true;
}

bool WriteBmpFile(FILE* file, const PictureSurface& picture) {
    const size_t bytes = picture.Stride() * static_cast<size_t>(picture.height);
    // Fields not set below stay zero; for the compression field that means uncompressed, which
    // ReadBmpFile requires.
    Header header{};
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<uint32_t>(kHeaderBytes + bytes));
    Put32(header, 10, kHeaderBytes);
    Put32(header, 14, 40);
    Put32(header, 18, static_cast<uint32_t>(picture.width));
    // A positive height declares the bottom row first, so the pixels must be held in that order.
    Put32(header, 22, static_cast<uint32_t>(picture.height));
    Put16(header, 26, 1);
    Put16(header, 28, 24);
    Put32(header, 34, static_cast<uint32_t>(bytes));
    Put32(header, 46, kColoursUsed);
    Put32(header, 50, kColoursUsed);
    return fwrite(header.data(), 1, header.size(), file) == header.size() &&
           fwrite(picture.pixels.data(), 1, bytes, file) == bytes;
}
