/*
 * Turns a live JPEG frame into a picture that fits the view and marks on it the part a slot would
 * keep. Decoding works on local surfaces and moves the result into `frame` only on success;
 * drawing changes the frame in place, so it belongs after decoding, once for each frame.
 */
#include "camera/live_view.h"

#include <algorithm>

#include "base/file_system.h"
#include "picture/centre_cut.h"
#include "picture/jpeg_file.h"
#include "picture/stretch.h"
#include "picture/thumbnail.h"

namespace {

constexpr int kOutline = 2;

}  // namespace

bool DecodeLiveFrame(std::string_view jpeg, int boxWidth, int boxHeight, PictureSurface& frame) {
    if (boxWidth <= 0 || boxHeight <= 0 || jpeg.empty()) return false;
    int fitWidth = 0;
    int fitHeight = 0;
    // The fitted size becomes known only here, from the size handed in by the reader, so both
    // numbers are still 0 until ReadJpegFile has run.
    const PartChooser whole = [&](int width, int height) {
        FitIntoBox(width, height, boxWidth, boxHeight, fitWidth, fitHeight);
        return WantedPart{{0, 0, width, height}, fitWidth, fitHeight};
    };
    PictureSurface decoded;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    const FileHandle file = MemoryFile(jpeg);
    if (!file || !ReadJpegFile(file.get(), whole, decoded, part, fullWidth, fullHeight)) {
        return false;
    }
    if (decoded.width == fitWidth && decoded.height == fitHeight) {
        frame = std::move(decoded);
        return true;
    }
    PictureSurface fitted;
    fitted.Create(fitWidth, fitHeight, 0);
    StretchPicture(decoded, part, fitted, {0, 0, fitWidth, fitHeight});
    frame = std::move(fitted);
    return true;
}

void DrawSlotFrame(PictureSurface& frame, int slotWidth, int slotHeight) {
    if (!frame.HoldsPicture() || slotWidth <= 0 || slotHeight <= 0) return;
    const PictureRect cut = CentreCut(frame.width, frame.height, slotWidth, slotHeight);
    for (int y = 0; y < frame.height; ++y) {
        uint8_t* row = frame.RowFromTop(y);
        const bool rowInside = y >= cut.top && y < cut.top + cut.height;
        // The outline lies inside the cut: with top 60 and height 240, rows 60, 61, 298 and 299
        // are edge rows.
        const bool rowEdge =
            rowInside && (y < cut.top + kOutline || y >= cut.top + cut.height - kOutline);
        for (int x = 0; x < frame.width; ++x) {
            uint8_t* pixel = row + x * 3;
            const bool inside = rowInside && x >= cut.left && x < cut.left + cut.width;
            const bool edge = inside && (rowEdge || x < cut.left + kOutline ||
                                         x >= cut.left + cut.width - kOutline);
            if (edge) {
                // Blue, green, red: a yellow outline shows on most scenes.
                pixel[0] = 0;
                pixel[1] = 230;
                pixel[2] = 255;
            } else if (!inside) {
                // Halving works on the stored values: 200 becomes 100, and a second drawing on the
                // same frame would make it 50.
                for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(pixel[c] / 2);
            }
        }
    }
}
