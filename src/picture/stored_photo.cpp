/*
 * Supports the picture readers with a size check to run before allocating, a surface set up for
 * its rows, converters for single rows, and the hand-over of a picture already decoded whole.
 */
#include "picture/stored_photo.h"

#include <algorithm>
#include <utility>

bool PhotoSizeReadable(unsigned long long width, unsigned long long height) {
    // Each side is bounded before the product is formed, since two huge sides could wrap the
    // multiplication round to a small number.
    return width > 0 && height > 0 && width <= kMaxJpegPixels && height <= kMaxJpegPixels &&
           width * height <= kMaxJpegPixels &&
           PictureSizeHoldable(static_cast<int>(width), static_cast<int>(height));
}

void StartPicture(PictureSurface& picture, int width, int height) {
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(picture.Stride() * static_cast<size_t>(height));
    const size_t pixelBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        std::fill(row + pixelBytes, row + picture.Stride(), uint8_t{0});
    }
}

void RgbRowToBgr(const uint8_t* rgb, int width, uint8_t* bgr) {
    for (int x = 0; x < width; ++x, rgb += 3, bgr += 3) {
        bgr[0] = rgb[2];
        bgr[1] = rgb[1];
        bgr[2] = rgb[0];
    }
}

void RgbaRowOverWhite(const uint8_t* rgba, int width, bool premultiplied, uint8_t* bgr) {
    for (int x = 0; x < width; ++x, rgba += 4, bgr += 3) {
        const unsigned alpha = rgba[3];
        const unsigned white = 255 - alpha;
        for (int c = 0; c < 3; ++c) {
            const unsigned colour = rgba[2 - c];
            // Adding 127 rounds to the nearest: colour 100 at alpha 128 gives 50, and with 127 of
            // white 177.
            const unsigned covered = premultiplied ? colour : (colour * alpha + 127) / 255;
            const unsigned value = covered + white;
            // Premultiplied colour above its alpha would pass 255: 200 at alpha 100 makes 355.
            bgr[c] = static_cast<uint8_t>(value > 255 ? 255 : value);
        }
    }
}

bool CutWholePicture(PictureSurface& read, const PartChooser& choose, PictureSurface& picture,
                     PictureRect& part, int& fullWidth, int& fullHeight) {
    if (!read.HoldsPicture()) return false;
    const PictureRect whole{0, 0, read.width, read.height};
    const PictureRect wanted = choose ? choose(read.width, read.height).part : whole;
    // Subtracting avoids an overflow of left + width: in a picture 100 wide, a part 40 wide fits
    // at left 60 but not at 61. A refusal leaves read and the outputs as they were.
    if (wanted.width <= 0 || wanted.height <= 0 || wanted.left < 0 || wanted.top < 0 ||
        wanted.left > read.width - wanted.width || wanted.top > read.height - wanted.height) {
        return false;
    }
    part = wanted;
    fullWidth = read.width;
    fullHeight = read.height;
    picture = std::move(read);
    return true;
}
