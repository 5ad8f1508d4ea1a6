// Writes test cards for a simulated camera: JPEG pictures of different colours and sizes,
// landscape, portrait and square, each marked with its number as a row of white squares.
#include <algorithm>
#include <cstdio>
#include <string>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"

namespace {

struct Card {
    int width;
    int height;
    uint32_t colour;  // 0xBBGGRR
};

constexpr Card kCards[] = {
    {1600, 1200, 0x3050C0}, {1200, 1600, 0x40A040}, {2000, 1333, 0xC06030},
    {1500, 1500, 0x30B0C0}, {1800, 1200, 0xA040A0}, {1200, 1800, 0x909030},
};
// In the same byte order as the cards' colours, so 0x00FFFF is yellow and 0xFF0000 is blue.
constexpr uint32_t kBars[] = {0xFFFFFF, 0x00FFFF, 0xFFFF00, 0x00FF00,
                              0xFF00FF, 0x0000FF, 0xFF0000, 0x000000};

// Cuts the rectangle off at the right and bottom edges only; left and top must not be negative,
// because they index the row directly.
void FillRect(PictureSurface& card, int left, int top, int width, int height, uint32_t colour) {
    for (int y = top; y < top + height && y < card.height; ++y) {
        uint8_t* row = card.RowFromTop(y);
        for (int x = left; x < left + width && x < card.width; ++x) {
            // The top byte of the colour goes first, so a pixel lies in memory as blue, green,
            // red.
            row[x * 3] = static_cast<uint8_t>(colour >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(colour >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(colour);
        }
    }
}

PictureSurface MakeCard(const Card& layout, int number) {
    PictureSurface card;
    card.Create(layout.width, layout.height, layout.colour);
    // Everything scales with the shorter side: a 1600 by 1200 card has a unit of 100 and a frame
    // 33 wide.
    const int unit = std::min(layout.width, layout.height) / 12;
    // A white frame, colour bars across the top and the number as squares in the middle.
    FillRect(card, 0, 0, layout.width, unit / 3, 0xFFFFFF);
    FillRect(card, 0, layout.height - unit / 3, layout.width, unit / 3, 0xFFFFFF);
    FillRect(card, 0, 0, unit / 3, layout.height, 0xFFFFFF);
    FillRect(card, layout.width - unit / 3, 0, unit / 3, layout.height, 0xFFFFFF);
    // One unit stays free on each side: (1600 - 200) / 8 makes bars 175 wide.
    const int barWidth = (layout.width - 2 * unit) / 8;
    for (int i = 0; i < 8; ++i)
        FillRect(card, unit + i * barWidth, unit, barWidth, 2 * unit, kBars[i]);
    // Squares are one unit wide with gaps of one unit, and the last has no gap after it. Card 3
    // has a unit of 111, so its row is 3 * 222 - 111 = 555 wide and starts at (2000 - 555) / 2 =
    // 722. Card 6 needs 1100 of its 1200 pixels; a seventh square at that width would start left
    // of the card.
    const int rowWidth = number * 2 * unit - unit;
    for (int i = 0; i < number; ++i) {
        FillRect(card, (layout.width - rowWidth) / 2 + i * 2 * unit, layout.height / 2, unit, unit,
                 0xFFFFFF);
    }
    return card;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    int number = 1;
    for (const Card& layout : kCards) {
        char name[32];
        std::snprintf(name, sizeof name, "/card_%02d.jpg", number);
        if (!WritePictureFile(argv[1] + std::string(name), MakeCard(layout, number), 85)) {
            std::fprintf(stderr, "cannot write %s%s\n", argv[1], name);
            // Stops at the first failure; cards written before it stay in the folder.
            return 1;
        }
        ++number;
    }
    return 0;
}
