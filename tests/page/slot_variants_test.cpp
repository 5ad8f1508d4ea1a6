/*
 * Loads pages whose images list further sizes in srcset and checks that a change to the slot
 * picture reaches those variant files too. SetUp stores three grey pictures of different ratios in
 * the site folder and a photograph, red above and blue below, in the temp folder; importing,
 * turning and undoing are then followed by reading the files back and sampling the two colours.
 * The other tests cover a variant that can't be written and variants that don't exist yet.
 */
#include <filesystem>

#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGrey = 0x00808080;

PictureSurface Plain(int width, int height, uint32_t colour) {
    PictureSurface picture;
    picture.Create(width, height, colour);
    return picture;
}

// Red above, blue below.
PictureSurface TwoColours(int width, int height) {
    PictureSurface picture = Plain(width, height, kBlue);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            // Plain has filled the picture with blue, bytes 255, 0, 0, so the upper rows need blue
            // cleared and red set; green is 0 already.
            row[3 * x] = 0;
            row[3 * x + 2] = 255;
        }
    }
    return picture;
}

bool Near(const PictureSurface& picture, int x, int y, uint32_t colour) {
    const uint8_t* pixel = picture.RowFromTop(y) + 3 * x;
    for (int channel = 0; channel < 3; ++channel) {
        // Channel 0 is the blue byte, which sits highest in the colour value: 8 * (2 - 0) = 16
        // bits up.
        const int expected = static_cast<int>((colour >> (8 * (2 - channel))) & 0xFF);
        if (std::abs(pixel[channel] - expected) > 40) return false;
    }
    return true;
}

class SlotVariantsTest : public PageFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(WritePictureFile(site.File("a.jpg"), Plain(480, 360, kGrey), 90));
        ASSERT_TRUE(WritePictureFile(site.File("a-300.jpg"), Plain(300, 200, kGrey), 90));
        ASSERT_TRUE(WritePictureFile(site.File("a-sq.jpg"), Plain(100, 100, kGrey), 90));
        ASSERT_TRUE(WritePictureFile(temp.File("photo.jpg"), TwoColours(640, 480), 95));
    }
    PictureSurface Read(const std::string& name) const {
        PictureSurface picture;
        EXPECT_TRUE(ReadPictureFile(site.File(name), picture)) << name;
        return picture;
    }
};

TEST_F(SlotVariantsTest, EveryWriteOfTheSlotWritesEachVariantAtItsOwnSizeAndRatio) {
    // The srcset names a.jpg as well; that is the slot's own picture and not a variant, so the
    // control speaks of two further sizes.
    ASSERT_TRUE(Load("<img src=a.jpg srcset=\"a-300.jpg 300w, a-sq.jpg 100w, a.jpg 480w\">"));
    ASSERT_EQ(ws.openPage.SlotCount, 1);
    EXPECT_EQ(view.controller.Text(control::kVariantCount), "ほかに2サイズも書き込みます");
    EXPECT_EQ(view.controller.Text(control::kWidth), "480");
    ASSERT_TRUE(ws.ImportSlotPicture(temp.File("photo.jpg"), false));
    for (const auto& [name, width, height] :
         {std::tuple{"a.jpg", 480, 360}, {"a-300.jpg", 300, 200}, {"a-sq.jpg", 100, 100}}) {
        SCOPED_TRACE(name);
        const PictureSurface picture = Read(name);
        ASSERT_EQ(picture.width, width);
        ASSERT_EQ(picture.height, height);
        EXPECT_TRUE(Near(picture, width / 2, 2, kRed));
        EXPECT_TRUE(Near(picture, width / 2, height - 3, kBlue));
    }

    // A quarter turn: red and blue lie side by side in the variants too, at their sizes.
    ASSERT_TRUE(ws.RotateSlotPicture());
    for (const char* name : {"a-300.jpg", "a-sq.jpg"}) {
        SCOPED_TRACE(name);
        const PictureSurface picture = Read(name);
        // One end blue and the other not proves the quarter turn, whichever way it went. Unturned,
        // both points at half height would have the same colour and the check would fail.
        EXPECT_FALSE(Near(picture, 2, picture.height / 2, kBlue) ==
                     Near(picture, picture.width - 3, picture.height / 2, kBlue));
    }
    EXPECT_EQ(Read("a-sq.jpg").width, 100);

    // The undo writes them again from the step before.
    ws.UndoLastEdit();
    const PictureSurface undone = Read("a-300.jpg");
    EXPECT_TRUE(Near(undone, 150, 2, kRed));
    EXPECT_TRUE(Near(undone, 150, 197, kBlue));
    EXPECT_TRUE(prompter.shown.empty());

    ASSERT_TRUE(Load("<img src=a.jpg>"));
    EXPECT_EQ(view.controller.Text(control::kVariantCount), "");
}

TEST_F(SlotVariantsTest, AVariantThatCannotBeWrittenKeepsEveryFileAsItWas) {
    // The folder gone does not exist, so the last variant can't be written. That failure must
    // leave a.jpg and a-300.jpg byte for byte as they were, with one message and no .vextrona-
    // file left behind.
    ASSERT_TRUE(Load("<img src=a.jpg srcset=\"a-300.jpg 300w, gone/a-1.jpg 2x\">"));
    ASSERT_EQ(ws.openPage.SlotCount, 1);
    const std::string picture = site.Read("a.jpg");
    const std::string variant = site.Read("a-300.jpg");
    EXPECT_FALSE(ws.ImportSlotPicture(temp.File("photo.jpg"), false));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{138});
    EXPECT_EQ(site.Read("a.jpg"), picture);
    EXPECT_EQ(site.Read("a-300.jpg"), variant);
    for (const auto& entry : fs::directory_iterator(site.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".vextrona-"), std::string::npos)
            << entry.path();
    }
}

TEST_F(SlotVariantsTest, MissingVariantsGetTheSlotsPlaceholder) {
    // a.jpg exists and gets no placeholder. gone/new-3.jpg is painted but can't be stored, as its
    // folder is missing; the folder is not made and no message is shown.
    ASSERT_TRUE(
        Load("<img src=a.jpg><img src=new.jpg srcset=\"new-2.jpg 2x, gone/new-3.jpg 3x\">"));
    ASSERT_EQ(ws.openPage.SlotCount, 2);
    EXPECT_TRUE(fs::exists(site.File("new.jpg")));
    EXPECT_TRUE(fs::exists(site.File("new-2.jpg")));
    EXPECT_FALSE(fs::exists(site.File("gone")));
    // The path and the number for each of the three files tried, all numbered as the slot.
    ASSERT_EQ(painter.calls.size(), 6u);
    for (size_t i = 1; i < painter.calls.size(); i += 2) EXPECT_EQ(painter.calls[i].text, "0002");
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
