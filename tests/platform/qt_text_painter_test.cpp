/*
 * Draws text on a grey surface and measures the box of dark pixels it leaves. The limits are
 * ranges, because the exact shapes depend on the fonts installed.
 */
#include "platform/qt_text_painter.h"

#include <gtest/gtest.h>

namespace {

struct InkBox {
    // Starting values beyond any picture let the first dark pixel set all four edges; if there is
    // none, right stays -1 and the box is empty.
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < 0; }
};

// The box around the pixels that are clearly darker than the grey background.
InkBox FindInk(const PictureSurface& picture) {
    InkBox box;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < picture.width; ++x) {
            // Three bytes make a pixel. The background is 200 in each of them, well above the
            // limit of 100.
            if (row[3 * x] < 100 && row[3 * x + 1] < 100 && row[3 * x + 2] < 100) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
            }
        }
    }
    return box;
}

TEST(QtTextPainterTest, NumberStandsBelowAndRightOfItsPosition) {
    // The second face does not exist, so its replacement has to keep to the same position and
    // size.
    for (const std::string face : {"ＭＳ Ｐゴシック", "No Such Face"}) {
        SCOPED_TRACE(face);
        PictureSurface picture;
        picture.Create(480, 360, 0xC8C8C8);
        QtTextPainter().DrawText(picture, 176, 164, "0001", TextFont{face, 36, true});
        const InkBox ink = FindInk(picture);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, 176);
        EXPECT_LE(ink.left, 180);
        EXPECT_GE(ink.top, 164);
        EXPECT_LE(ink.bottom, 164 + 40);
        // Four bold digits of 36 pixels are wider than 50 pixels.
        EXPECT_GT(ink.right - ink.left, 50);
        EXPECT_LT(ink.right, 176 + 110);
    }
}

TEST(QtTextPainterTest, DefaultFontDrawsThePath) {
    PictureSurface picture;
    picture.Create(480, 360, 0xC8C8C8);
    QtTextPainter().DrawText(picture, 16, 16, "/home/u/site/写真_0001.jpg", TextFont{});
    const InkBox ink = FindInk(picture);
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 16);
    EXPECT_GE(ink.top, 16);
    EXPECT_LT(ink.bottom, 16 + 30);
}

}  // namespace
