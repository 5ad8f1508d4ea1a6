/*
 * Has a Workspace write numbered or single placeholder JPEGs into a temporary folder, then reads
 * them back and checks their size, grey fill, black border and the texts given to a recording
 * painter. The painter's call list links the steps: a picture adds its path first and its number
 * second, so the tests index that list by position. A last test checks the naming function alone,
 * without a workspace. Colours are compared with a tolerance because they pass through JPEG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "page/placeholder_names.h"
#include "picture/picture_file.h"
#include "support/fake_prompter.h"
#include "support/fake_text_painter.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

// Colour of the pixel (x, y from the top) as 0x00BBGGRR.
uint32_t PixelAt(const PictureSurface& picture, int x, int y) {
    const uint8_t* p = picture.RowFromTop(y) + x * 3;
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

// Whether two colours differ by at most `tolerance` in every channel (JPEG is lossy).
bool Near(uint32_t a, uint32_t b, int tolerance = 12) {
    for (int shift = 0; shift < 24; shift += 8) {
        // The channels become int before the subtraction; as unsigned values 188 - 200 would wrap
        // to a huge number instead of giving -12, which the default tolerance still accepts.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance) return false;
    }
    return true;
}

class PlaceholdersTest : public ::testing::Test {
  protected:
    PlaceholdersTest() { ws.InitPictureSurfaces(); }

    ProgramHome home;
    TempFolder out;
    FakePrompter prompter;
    FakeTextPainter painter;
    // Declared last because it takes the addresses of prompter and painter: it is built after them
    // and destroyed before them.
    Workspace ws{Ports{.prompter = &prompter, .textPainter = &painter}};
};

TEST_F(PlaceholdersTest, NumberedSeriesIsGreyWithBorderPathAndNumber) {
    const std::string first = out.File("spring_0001.jpg");
    ASSERT_TRUE(ws.MakePlaceholders(first, 3, 480, 360));

    const TextFont numberFont{"ＭＳ Ｐゴシック", 36, true};
    ASSERT_EQ(painter.calls.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::string name = out.File("spring_000" + std::to_string(i + 1) + ".jpg");
        PictureSurface picture;
        ASSERT_TRUE(ReadPictureFile(name, picture));
        EXPECT_EQ(picture.width, 480);
        EXPECT_EQ(picture.height, 360);
        EXPECT_TRUE(Near(PixelAt(picture, 240, 300), 0xC8C8C8));
        EXPECT_TRUE(Near(PixelAt(picture, 0, 100), 0x000000, 40));
        EXPECT_TRUE(Near(PixelAt(picture, 479, 359), 0x000000, 40));

        const FakeTextPainter::Call& path = painter.calls[2 * i];
        EXPECT_EQ(path.text, name);
        EXPECT_EQ(std::make_pair(path.x, path.y), std::make_pair(16, 16));
        EXPECT_TRUE(path.font.face.empty());
        const FakeTextPainter::Call& number = painter.calls[2 * i + 1];
        EXPECT_EQ(number.text, "000" + std::to_string(i + 1));
        // The number is expected 64 left of and 16 above the middle: 480 / 2 - 64 = 176 and 360 /
        // 2 - 16 = 164. The 200 x 100 picture in the next test gives 36 and 34 in the same way.
        EXPECT_EQ(std::make_pair(number.x, number.y), std::make_pair(176, 164));
        EXPECT_EQ(number.font.face, numberFont.face);
        EXPECT_EQ(number.font.pixelHeight, numberFont.pixelHeight);
        EXPECT_TRUE(number.font.bold);
    }
    // The slot surface holds the last picture; the slot size is not touched.
    EXPECT_EQ(ws.slotPicture.Slot.width, 480);
    EXPECT_EQ(ws.slotPicture.SlotWidth, 0);
}

TEST_F(PlaceholdersTest, SinglePictureShowsTheNextSlotNumber) {
    ws.openPage.SlotCount = 2;
    const std::string path = out.File("top.jpg");
    // A count of 0 asks for one picture under the path as given; with two slots on the page its
    // number is 2 + 1, painted as 0003.
    ASSERT_TRUE(ws.MakePlaceholders(path, 0, 200, 100));
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[1].text, "0003");
    EXPECT_EQ(std::make_pair(painter.calls[1].x, painter.calls[1].y), std::make_pair(36, 34));
}

TEST_F(PlaceholdersTest, FontComesFromTheSettingsOnce) {
    home.Write("vextrona.ini", "[PICTURE]\nFONT_SIZE=20\nFONT_NAME=No Such Face\n");
    ASSERT_TRUE(ws.MakePlaceholders(out.File("a.jpg"), 0, 64, 64));
    // The settings change between the two calls, yet calls[3], the number on the second picture,
    // must still have the first size of 20.
    home.Write("vextrona.ini", "[PICTURE]\nFONT_SIZE=50\n");
    ASSERT_TRUE(ws.MakePlaceholders(out.File("b.jpg"), 0, 64, 64));
    EXPECT_EQ(painter.calls[3].font.face, "No Such Face");
    EXPECT_EQ(painter.calls[3].font.pixelHeight, 20);
}

TEST_F(PlaceholdersTest, RefusalsAndNothingToDo) {
    EXPECT_FALSE(ws.MakePlaceholders(out.File("missing/a_0001.jpg"), 2, 480, 360));
    EXPECT_FALSE(ws.MakePlaceholders(out.File("zero.jpg"), 0, 0, 360));
    EXPECT_FALSE(ws.MakePlaceholders(out.File("huge.jpg"), 0, 100000, 100000));
    // A negative count is a success with nothing written. The empty folder checked next also shows
    // that the three refusals left no partial file.
    EXPECT_TRUE(ws.MakePlaceholders(out.File("none_0001.jpg"), -1, 480, 360));
    EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
}

TEST(PlaceholderNamesTest, NumberTakesThePlaceOfTheLastPart) {
    struct Case {
        std::string first;
        std::vector<std::string> names;
    };
    // The old number gives its digit count but not its value, so a_07 starts again at a_01;
    // without digits, four are used. An underscore in a folder name, as in /my_site.d, is not
    // taken for one in the file name.
    for (const Case& c : {
             Case{"/out/spring_0001.jpg", {"/out/spring_0001.jpg", "/out/spring_0002.jpg"}},
             Case{"/out/a_07.jpeg", {"/out/a_01.jpeg", "/out/a_02.jpeg"}},
             Case{"/out/x_1", {"/out/x_1.jpg", "/out/x_2.jpg"}},
             Case{"/out/pic01.jpg", {"/out/pic01.jpg", "/out/pic02.jpg"}},
             Case{"/out/top.jpg", {"/out/top0001.jpg", "/out/top0002.jpg"}},
             Case{"/my_site.d/pic.jpg", {"/my_site.d/pic0001.jpg", "/my_site.d/pic0002.jpg"}},
             Case{"b_9.jpg", {"b_1.jpg", "b_2.jpg"}},
         }) {
        EXPECT_EQ(PlaceholderNames(c.first, 2), c.names) << c.first;
    }
}

}  // namespace
