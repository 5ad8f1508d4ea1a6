/*
 * Draws lines and handles straight into the picture's three-byte pixels. Lines go through
 * WalkLine, which hands each point to a plotting function. Pixel addresses come from PixelAt, so
 * clipping happens pixel by pixel and shapes may lie partly outside.
 */
#include "edit/canvas.h"

#include <cstdlib>

namespace {

uint8_t* PixelAt(PictureSurface& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return nullptr;
    return picture.RowFromTop(y) + x * 3;
}

void Put(PictureSurface& picture, int x, int y, uint32_t colour) {
    if (uint8_t* p = PixelAt(picture, x, y)) {
        p[0] = static_cast<uint8_t>(colour >> 16);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour);
    }
}

// Calls `plot` for each point of the line from `from` towards `to`, the end left out.
template <class Plot>
void WalkLine(PicturePoint from, PicturePoint to, Plot plot) {
    // Integer Bresenham walk with dy kept negative. From (0, 0) to (4, 2) the error starts at 4 -
    // 2 = 2 and the points are (0, 0), (1, 1), (2, 1), (3, 2).
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        plot(x, y);
        // Both tests need the error from before either step, so that a diagonal move can take
        // both.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace

void DrawWideLine(PictureSurface& picture, PicturePoint from, PicturePoint to, uint32_t colour) {
    const auto plot = [&](int x, int y) {
        for (int oy = -1; oy <= 0; ++oy) {
            for (int ox = -1; ox <= 0; ++ox) Put(picture, x + ox, y + oy, colour);
        }
    };
    WalkLine(from, to, plot);
    plot(to.x, to.y);
}

void DrawHandle(PictureSurface& picture, PicturePoint centre) {
    // Half-open, so a centre at 10 covers 6 to 13.
    for (int y = centre.y - 4; y < centre.y + 4; ++y) {
        for (int x = centre.x - 4; x < centre.x + 4; ++x) {
            const bool edge =
                x == centre.x - 4 || x == centre.x + 3 || y == centre.y - 4 || y == centre.y + 3;
            Put(picture, x, y, edge ? 0 : kWhite);
        }
    }
}

void InvertLine(PictureSurface& picture, PicturePoint from, PicturePoint to) {
    // A walk visits a point once; a second visit would undo its inversion.
    WalkLine(from, to, [&](int x, int y) {
        if (uint8_t* p = PixelAt(picture, x, y)) {
            p[0] = static_cast<uint8_t>(~p[0]);
            p[1] = static_cast<uint8_t>(~p[1]);
            p[2] = static_cast<uint8_t>(~p[2]);
        }
    });
}
