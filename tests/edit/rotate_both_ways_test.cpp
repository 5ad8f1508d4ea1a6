/*
 * Checks that turning a slot's JPEG moves its DCT coefficients without loss where that is
 * possible, and otherwise encodes the turned picture once. For the lossless case Coefficients
 * reads the blocks before and after, and Turned works out independently where each block and sign
 * should go. For the other cases the test decodes, turns and writes the picture itself and
 * compares the files byte for byte. MakeJpegSlot puts the JPEG in place and makes the workspace
 * load it before RotateSlotPicture is called.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <array>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"
#include "edit/rotate.h"

namespace {

using Block = std::array<short, 64>;

// The DCT blocks of one component, row by row.
struct Plane {
    // Columns and rows count blocks of 8 x 8, not pixels.
    int columns = 0;
    int rows = 0;
    std::vector<Block> blocks;
    // No bounds are checked, so both indices must lie inside the plane.
    const Block& At(int column, int row) const {
        return blocks[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                      static_cast<size_t>(column)];
    }
};

// The coefficients of every component of a JPEG stream, as the library holds them.
std::vector<Plane> Coefficients(const std::string& jpeg) {
    std::vector<Plane> planes;
    tjhandle handle = tjInitTransform();
    tjtransform transform{};
    transform.op = TJXOP_NONE;
    // The filter is a plain function pointer, so its lambda can capture nothing. The planes reach
    // it through this pointer instead.
    transform.data = &planes;
    transform.customFilter = [](short* coefficients, tjregion array, tjregion, int component, int,
                                tjtransform* self) {
        auto& all = *static_cast<std::vector<Plane>*>(self->data);
        // The library may call the filter several times for one component, each time with a part
        // of its rows. Blocks are therefore appended and rows counted up across calls, and the
        // list grows as components appear.
        if (all.size() <= static_cast<size_t>(component))
            all.resize(static_cast<size_t>(component) + 1);
        Plane& plane = all[static_cast<size_t>(component)];
        plane.columns = array.w / 8;
        for (int row = 0; row < array.h / 8; ++row) {
            for (int column = 0; column < plane.columns; ++column) {
                Block block;
                const short* from = coefficients + (row * plane.columns + column) * 64;
                std::copy(from, from + 64, block.begin());
                plane.blocks.push_back(block);
            }
            ++plane.rows;
        }
        return 0;
    };
    // A null buffer makes the library allocate the output, which is why tjFree has to release it.
    unsigned char* output = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjTransform(handle, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                          1, &output, &size, &transform, 0),
              0);
    tjFree(output);
    tjDestroy(handle);
    return planes;
}

// The planes turned block by block as a turn on screen moves them: blocks change places,
// coefficients are transposed for a quarter turn, and those of odd frequency along a
// mirrored direction change sign.
std::vector<Plane> Turned(const std::vector<Plane>& planes, QuarterTurn turn) {
    std::vector<Plane> turned;
    for (const Plane& plane : planes) {
        Plane out;
        const bool quarter = turn != QuarterTurn::kHalf;
        out.columns = quarter ? plane.rows : plane.columns;
        out.rows = quarter ? plane.columns : plane.rows;
        // Goes through the turned plane and asks where each block came from. With 8 columns and 6
        // rows, a right turn gives 6 columns and 8 rows, and its top left block is At(0, 5), the
        // bottom left of the source. A left turn takes At(7, 0), the top right.
        for (int row = 0; row < out.rows; ++row) {
            for (int column = 0; column < out.columns; ++column) {
                const Block* from = nullptr;
                if (turn == QuarterTurn::kRight) from = &plane.At(row, plane.rows - 1 - column);
                if (turn == QuarterTurn::kLeft) from = &plane.At(plane.columns - 1 - row, column);
                if (turn == QuarterTurn::kHalf)
                    from = &plane.At(plane.columns - 1 - column, plane.rows - 1 - row);
                Block block;
                for (int v = 0; v < 8; ++v) {
                    for (int u = 0; u < 8; ++u) {
                        // Frequency u across, v down, of the turned block.
                        const short c = quarter ? (*from)[u * 8 + v] : (*from)[v * 8 + u];
                        // A cosine of odd frequency changes sign when mirrored about the block's
                        // middle. After the transposition a right turn mirrors across and a left
                        // turn mirrors down. A half turn mirrors both ways, so two odd frequencies
                        // cancel out.
                        const bool negate = turn == QuarterTurn::kRight  ? u % 2 == 1
                                            : turn == QuarterTurn::kLeft ? v % 2 == 1
                                                                         : (u + v) % 2 == 1;
                        block[static_cast<size_t>(v * 8 + u)] = negate ? static_cast<short>(-c) : c;
                    }
                }
                out.blocks.push_back(block);
            }
        }
        turned.push_back(out);
    }
    return turned;
}

bool SamePlanes(const std::vector<Plane>& a, const std::vector<Plane>& b) {
    // Has to come first, because the loop indexes both lists by the length of the first.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].columns != b[i].columns || a[i].rows != b[i].rows || a[i].blocks != b[i].blocks)
            return false;
    }
    return true;
}

class RotateBothWaysTest : public EditFixture {
  protected:
    // Slot 1 as a JPEG file of `width` x `height`; its bytes.
    std::string MakeJpegSlot(int width, int height) {
        const std::string path = site.File("slot1.jpg");
        EXPECT_TRUE(WritePictureFile(path, Gradient(width, height, 3), 90));
        ws.openPage.SlotPaths[0] = path;
        // The path was changed behind the workspace's back. Leaving the slot and returning makes
        // it load the new file.
        ws.GoToSlot(1);
        ws.GoToSlot(0);
        return ReadAll(path);
    }
};

constexpr QuarterTurn kTurns[] = {QuarterTurn::kLeft, QuarterTurn::kRight, QuarterTurn::kHalf};

TEST_F(RotateBothWaysTest, AJpegOfWholeBlocksTurnsWithoutChangingACoefficient) {
    for (const QuarterTurn turn : kTurns) {
        SCOPED_TRACE(static_cast<int>(turn));
        // Both sides are multiples of 16, so the blocks are whole even where the colour planes
        // have half the resolution. The slot is made anew for each turn, so turns do not add up.
        const std::string before = MakeJpegSlot(64, 48);
        ASSERT_TRUE(ws.RotateSlotPicture(turn));
        const std::string after = ReadAll(ws.openPage.SlotPaths[0]);
        EXPECT_TRUE(SamePlanes(Coefficients(after), Turned(Coefficients(before), turn)));
        // A quarter turn swaps the sides: the width becomes 48 and the height 64 * 48 / 48 = 64. A
        // half turn keeps 64 x 48.
        const int width = turn == QuarterTurn::kHalf ? 64 : 48;
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::make_tuple(width, 64 * 48 / width));
        EXPECT_EQ(view.controller.Text(control::kWidth), std::to_string(width));
    }
    // Four quarter turns give the very stream back, where re-encoding would have drifted.
    const std::string before = MakeJpegSlot(64, 48);
    for (int i = 0; i < 4; ++i) ws.RotateSlotPicture(QuarterTurn::kRight);
    EXPECT_TRUE(SamePlanes(Coefficients(ReadAll(ws.openPage.SlotPaths[0])), Coefficients(before)));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(RotateBothWaysTest, AnyOtherSlotPictureIsReencodedOnce) {
    struct Case {
        const char* name;
        int width;
        int height;
        // Bytes put after the start of the stream, before its first segment.
        std::string inserted;
    };
    const Case cases[] = {
        {"partial blocks", 50, 30, ""},
        {"an application segment the turn would lose", 64, 48,
         std::string("\xFF\xE1\x00\x08XMP\x00\x00\x00", 10)},
    };
    for (const Case& c : cases) {
        for (const QuarterTurn turn : kTurns) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(static_cast<int>(turn)));
            std::string bytes = MakeJpegSlot(c.width, c.height);
            if (!c.inserted.empty()) {
                // Position 2 is just behind the two-byte start marker. The segment is 10 bytes:
                // its marker and a length of 8, which counts its own two bytes. The size is given
                // in the table because the text contains zero bytes. This picture has whole
                // blocks, so the segment alone rules out the lossless turn.
                bytes.insert(2, c.inserted);
                site.Write("slot1.jpg", bytes);
                // The slot was loaded before the segment went in, so it is read again.
                ws.LoadSlotPicture();
            }
            // Taken before the turn, which overwrites the slot's file. Equal bytes at the end also
            // need the same JPEG quality, so that is asked of the workspace.
            PictureSurface expected = StoredSlot(0);
            TurnSurface(expected, turn);
            const std::string expectedPath = site.File("expected.jpg");
            ASSERT_TRUE(WritePictureFile(expectedPath, expected, ws.JpegQuality()));
            ASSERT_TRUE(ws.RotateSlotPicture(turn));
            EXPECT_TRUE(ReadAll(ws.openPage.SlotPaths[0]) == ReadAll(expectedPath));
        }
    }
}

// A grey 8 x 24 JPEG with a Huffman table that leaves codes out: it reads, but its lossless
// turn would not.
const std::string kDamagedHuffman(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01"
    "\x00\x00\xff\xdb\x00\x43\x00\x05\x03\x04\x04\x7a\x03\x05\x04\x04\x04\x05"
    "\x05\x05\x06\x07\x0c\x08\x07\x07\x07\x07\x0f\x0b\x0b\x09\x0c\x11\x0f\x12"
    "\x12\x11\x0f\x11\x11\x13\x16\x1c\x17\x13\x14\x1a\x15\x11\x11\x18\x21\x18"
    "\x1a\x1d\x1d\x1f\x1f\x1f\x13\x17\x22\x24\x22\x1e\x24\x1c\x1e\x1f\x1e\xff"
    "\xc0\x00\x0b\x08\x00\x18\x00\x08\x01\x01\x11\x00\xff\xc4\x00\x14\x00\x01"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0d\xff\xc4"
    "\x00\x17\x10\x00\x03\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x16\x63\xa1\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x46\xb9\xd7"
    "\x43\x8b\x95\x74\x38\xb9\xd7\x4f\xff\xd9",
    172);

TEST_F(RotateBothWaysTest, AJpegWhoseLosslessTurnWouldNotReadIsReencoded) {
    site.Write("slot1.jpg", kDamagedHuffman);
    ws.openPage.SlotPaths[0] = site.File("slot1.jpg");
    ws.GoToSlot(1);
    ws.GoToSlot(0);
    // The fallback needs a picture that was read, so the test stops here if it was not. At 8 x 24
    // a grey picture has whole blocks, and its size gives no reason to encode again.
    ASSERT_EQ(std::tie(ws.slotPicture.Slot.width, ws.slotPicture.Slot.height),
              std::make_tuple(8, 24));
    PictureSurface expected = ws.slotPicture.Slot;
    TurnSurface(expected, QuarterTurn::kRight);
    const std::string expectedPath = site.File("expected.jpg");
    ASSERT_TRUE(WritePictureFile(expectedPath, expected, ws.JpegQuality()));
    ASSERT_TRUE(ws.RotateSlotPicture(QuarterTurn::kRight));
    EXPECT_TRUE(ReadAll(ws.openPage.SlotPaths[0]) == ReadAll(expectedPath));
    // Encoding a JPEG loses detail, so the picture held in memory must match what the new file
    // decodes to.
    EXPECT_TRUE(Same(StoredSlot(0), ws.slotPicture.Slot));
}

TEST_F(RotateBothWaysTest, TurnsOfASmallPicture) {
    // a b c over d e f, each pixel its letter in all three bytes.
    PictureSurface picture;
    // Unequal sides make a turn that forgets to swap width and height show up.
    picture.Create(3, 2, 0);
    const char* rows[] = {"abc", "def"};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = picture.RowFromTop(y) + x * 3;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(rows[y][x]);
        }
    }
    struct Case {
        QuarterTurn turn;
        std::vector<std::string> rows;
    };
    // In a left turn the right column c f becomes the top row; in a right turn the left column
    // does, read from the bottom as d a. A half turn reverses the rows and the letters in them.
    const Case cases[] = {{QuarterTurn::kLeft, {"cf", "be", "ad"}},
                          {QuarterTurn::kRight, {"da", "eb", "fc"}},
                          {QuarterTurn::kHalf, {"fed", "cba"}}};
    for (const Case& c : cases) {
        PictureSurface turned = picture;
        TurnSurface(turned, c.turn);
        std::vector<std::string> seen;
        // The bounds come from the turned picture, which is 2 x 3 after a quarter turn. One byte
        // for each pixel is enough, as all three hold the same letter.
        for (int y = 0; y < turned.height; ++y) {
            std::string row;
            for (int x = 0; x < turned.width; ++x)
                row += static_cast<char>(turned.RowFromTop(y)[x * 3]);
            seen.push_back(row);
        }
        EXPECT_EQ(seen, c.rows) << static_cast<int>(c.turn);
        // The row padding stays zero.
        EXPECT_EQ(turned.RowFromTop(0)[turned.width * 3], 0);
    }
}

}  // namespace
