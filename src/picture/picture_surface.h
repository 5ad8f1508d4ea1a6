#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Bytes of one row in the 24-bit row format: blue, green, red per pixel, padded to 4 bytes.
constexpr size_t RowStride(int width) {
    return (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
}

// A picture held in memory in the 24-bit row format, bottom row first.
struct PictureSurface {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool HoldsPicture() const { return width > 0 && height > 0 && !pixels.empty(); }
    size_t Stride() const { return RowStride(width); }

    // Row y counted from the top of the picture.
    uint8_t* RowFromTop(int y) {
        return pixels.data() + static_cast<size_t>(height - 1 - y) * Stride();
    }
    const uint8_t* RowFromTop(int y) const {
        return pixels.data() + static_cast<size_t>(height - 1 - y) * Stride();
    }

    // A picture of the given size, every pixel the colour (0x00BBGGRR), padding zero.
    void Create(int newWidth, int newHeight, uint32_t colour);
    void Fill(uint32_t colour);
    void Release();
};

constexpr uint32_t kWhite = 0x00FFFFFF;
