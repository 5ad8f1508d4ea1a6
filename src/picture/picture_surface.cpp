/*
 * Sizes, paints and empties a picture's row buffer. Create sets width and height first, because
 * the buffer's length and Fill both depend on them.
 */
#include "picture/picture_surface.h"

#include <algorithm>

void PictureSurface::Create(int newWidth, int newHeight, uint32_t colour) {
    width = newWidth;
    height = newHeight;
    pixels.assign(RowStride(width) * static_cast<size_t>(height), 0);
    Fill(colour);
}

void PictureSurface::Fill(uint32_t colour) {
    // 0x00112233 is stored as the bytes 11, 22, 33.
    const uint8_t blue = static_cast<uint8_t>(colour >> 16);
    const uint8_t green = static_cast<uint8_t>(colour >> 8);
    const uint8_t red = static_cast<uint8_t>(colour);
    if (width <= 0 || height <= 0) return;
    uint8_t* first = pixels.data();
    for (int x = 0; x < width; ++x) {
        first[x * 3] = blue;
        first[x * 3 + 1] = green;
        first[x * 3 + 2] = red;
    }
    // Whole strides are copied, so the first row's padding goes along.
    for (int y = 1; y < height; ++y) {
        std::copy_n(first, Stride(), first + static_cast<size_t>(y) * Stride());
    }
}

void PictureSurface::Release() {
    width = 0;
    height = 0;
    pixels = {};
}
