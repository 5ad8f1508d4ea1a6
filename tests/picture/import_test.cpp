/*
 * Checks how a photograph becomes a slot picture: cut to the slot's ratio, scaled, and written to
 * the slot's file. One test calls CentreCut directly; the others run ws.ImportSlotPicture on
 * synthetic photographs written to the test site, then read back the stored file. Messages, status
 * lines, redraws and browser starts are observed through prompter, view and shell. An import can
 * swap the slot's width and height, so tests that loop over slot sizes set both again before each
 * import.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "page/page_fixture.h"
#include "picture/centre_cut.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Stores the bytes in the order blue, green, red, so offset 0 of a pixel is blue and offset 2 is
// red; the checks on stored rows below rely on this. Clamping comes before the cast because a sum
// such as 264 would otherwise wrap to 8.
void SetPixel(PictureSurface& picture, int x, int y, int red, int green, int blue) {
    uint8_t* p = picture.RowFromTop(y) + x * 3;
    p[0] = static_cast<uint8_t>(std::clamp(blue, 0, 255));
    p[1] = static_cast<uint8_t>(std::clamp(green, 0, 255));
    p[2] = static_cast<uint8_t>(std::clamp(red, 0, 255));
}

// Smooth light, textures, a hard-edged object and sensor noise, like a photograph.
PictureSurface Photograph(int width, int height) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    // The horizontal wave depends on x alone, so it is computed once per column instead of calling
    // sin for every pixel of a picture as large as 3000x2000.
    std::vector<double> columnWave(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) columnWave[static_cast<size_t>(x)] = std::sin(x * 0.05);
    std::minstd_rand random(7);
    // Gives -6 to 6. The remainder is cast to int before the subtraction, since an unsigned 0
    // minus 6 would wrap to a huge value.
    const auto noise = [&] { return static_cast<int>(random() % 13) - 6; };
    for (int y = 0; y < height; ++y) {
        const double rowLight = 90 + 40 * std::sin(6.0 * y / height);
        const double rowWave = 18 * std::cos(y * 0.031);
        const int dy = y - height / 2;
        for (int x = 0; x < width; ++x) {
            const double light = rowLight + 80.0 * x / width;
            const double texture = rowWave * columnWave[static_cast<size_t>(x)];
            const int dx = x - width / 2;
            // A disc around the centre with radius height / 4, for example 500 in a 2000 pixel
            // high picture. Comparing squares avoids a root and gives the hard edge.
            const bool object = dx * dx + dy * dy < (height / 4) * (height / 4);
            SetPixel(picture, x, y, static_cast<int>(light + texture + (object ? 60 : 0)) + noise(),
                     static_cast<int>(light * 0.9 - texture) + noise(),
                     static_cast<int>(light * (object ? 0.4 : 1.1)) + noise());
        }
    }
    return picture;
}

// Peak signal-to-noise ratio in decibels over all colour bytes; higher means more alike. Both
// surfaces must have the same size, because the loops use only the dimensions of a. Identical
// pictures give infinity, which avoids dividing by zero and still passes a lower limit.
double Psnr(const PictureSurface& a, const PictureSurface& b) {
    double squares = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int i = 0; i < a.width * 3; ++i) {
            const double d = a.RowFromTop(y)[i] - b.RowFromTop(y)[i];
            squares += d * d;
        }
    }
    const double mse = squares / (3.0 * a.width * a.height);
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST(CentreCutTest, LargestCentredPartWithTheSlotsRatio) {
    struct Case {
        int sw, sh, w, h;
        PictureRect cut;
    };
    // In the first case a 4:3 cut of full height 2000 is 2666 wide, rounded down, and starts at
    // (3000 - 2666) / 2 = 167. In the last two the short side works out at 10 * 3 / 50 = 0.6,
    // which must become 1 so that the cut is never empty.
    for (const Case& c : {Case{3000, 2000, 480, 360, {167, 0, 2666, 2000}},
                          Case{2000, 3000, 360, 480, {0, 167, 2000, 2666}},
                          Case{3000, 2000, 300, 300, {500, 0, 2000, 2000}},
                          Case{640, 480, 480, 360, {0, 0, 640, 480}},
                          Case{2000, 2000, 480, 360, {0, 250, 2000, 1500}},
                          Case{10, 9, 50, 3, {0, 4, 10, 1}}, Case{9, 10, 3, 50, {4, 0, 1, 10}}}) {
        const PictureRect cut = CentreCut(c.sw, c.sh, c.w, c.h);
        EXPECT_EQ(std::tie(cut.left, cut.top, cut.width, cut.height),
                  std::tie(c.cut.left, c.cut.top, c.cut.width, c.cut.height))
            << c.sw << "x" << c.sh << " into " << c.w << "x" << c.h;
    }
}

// Fixture with five landscape 48x36 slots, slot1.jpg to slot5.jpg. Slot indices start at 0, so
// slot1.jpg belongs to index 0. Browser refresh is off unless a test turns it on, which keeps
// shell.starts empty elsewhere.
class ImportTest : public PageFixture {
  protected:
    ImportTest() {
        ws.browser.UpdateBrowser = 0;
        for (int i = 1; i <= 5; ++i) ws.AddSlot(site.File("slot" + std::to_string(i) + ".jpg"));
        ws.slotPicture.SlotWidth = 48;
        ws.slotPicture.SlotHeight = 36;
    }

    // A small photograph whose left half is red and right half blue.
    std::string TwoColourPhoto(int width, int height) {
        // Each call overwrites the same photo.jpg, so a test can hold only one such photograph at
        // a time. The values 220 and 20 lie far enough apart for limits of 150 and 100 to survive
        // JPEG loss and scaling.
        PictureSurface photo;
        photo.Create(width, height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                SetPixel(photo, x, y, x < width / 2 ? 220 : 20, 20, x < width / 2 ? 20 : 220);
            }
        }
        const std::string path = site.File("photo.jpg");
        EXPECT_TRUE(WritePictureFile(path, photo, 90));
        return path;
    }
};

TEST_F(ImportTest, PortraitPhotographTurnsTheSlotAndIsStoredAtItsSize) {
    ASSERT_TRUE(ws.ImportSlotPicture(TwoColourPhoto(200, 300), false));
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(36, 48));
    EXPECT_EQ(std::tie(ws.slotPicture.TrimSourceWidth, ws.slotPicture.TrimSourceHeight),
              std::make_tuple(200, 300));
    PictureSurface stored;
    ASSERT_TRUE(ReadPictureFile(site.File("slot1.jpg"), stored));
    EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(36, 48));
    // Left stays left: red on the left, blue on the right.
    EXPECT_GT(stored.RowFromTop(24)[2], 150);
    // Column 35 is the last of the 36 columns, and its first byte is blue.
    EXPECT_GT(stored.RowFromTop(24)[35 * 3], 150);
    EXPECT_EQ(ws.slotPicture.Slot.width, 36);
    EXPECT_GT(view.redraws, 0);
    EXPECT_EQ(view.controller.Text(1006), "36");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ImportTest, OnlyAPortraitPhotographTurningALandscapeSlotIsToldInTheStatusBar) {
    struct Case {
        int photoWidth, photoHeight, slotWidth, slotHeight;
        bool told;
    };
    // Turning alone is not enough for a message: a landscape photograph also turns a portrait
    // slot, but silently. A square photograph or a square slot has no orientation to change, so
    // those cases stay silent as well.
    for (const Case& c : {Case{200, 300, 48, 36, true}, Case{300, 200, 36, 48, false},
                          Case{200, 300, 36, 48, false}, Case{300, 200, 48, 36, false},
                          Case{200, 200, 48, 36, false}, Case{200, 300, 40, 40, false}}) {
        SCOPED_TRACE(std::to_string(c.photoWidth) + "x" + std::to_string(c.photoHeight) + " into " +
                     std::to_string(c.slotWidth) + "x" + std::to_string(c.slotHeight));
        view.statusLines.clear();
        ws.slotPicture.SlotWidth = c.slotWidth;
        ws.slotPicture.SlotHeight = c.slotHeight;
        ASSERT_TRUE(ws.ImportSlotPicture(TwoColourPhoto(c.photoWidth, c.photoHeight), false));
        EXPECT_EQ(
            view.statusLines,
            c.told ? std::vector<std::string>{"写真が縦長のため、スロット1の画像は縦長になりました"}
                   : std::vector<std::string>{});
    }
}

TEST_F(ImportTest, PhotographFarNarrowerThanTheSlotStillDrawsItsMiddleRow) {
    ws.slotPicture.SlotWidth = 50;
    ws.slotPicture.SlotHeight = 3;
    // The 10x9 photograph counts as landscape, so the 50x3 slot is not turned. Its cut is a single
    // row, 10x1 starting at row 4, and that row has to fill the slot.
    ASSERT_TRUE(ws.ImportSlotPicture(TwoColourPhoto(10, 9), false));
    PictureSurface stored;
    ASSERT_TRUE(ReadPictureFile(site.File("slot1.jpg"), stored));
    ASSERT_EQ(std::tie(stored.width, stored.height), std::make_tuple(50, 3));
    // Red on the left, blue on the right, nothing white.
    EXPECT_GT(stored.RowFromTop(1)[5 * 3 + 2], 150);
    // White also has a high red value, so the red check alone would accept a blank row; a low
    // green value rules that out. Each photograph column covers five slot columns, so columns 5
    // and 45 lie well inside the red and blue halves.
    EXPECT_LT(stored.RowFromTop(1)[5 * 3 + 1], 100);
    EXPECT_GT(stored.RowFromTop(1)[45 * 3], 150);
    EXPECT_LT(stored.RowFromTop(1)[45 * 3 + 1], 100);
}

// The quantisation tables of a JPEG file, which its quality alone decides.
std::string QuantisationTables(const std::string& jpeg) {
    const size_t at = jpeg.find("\xFF\xDB");
    if (at == std::string::npos || at + 4 > jpeg.size()) return {};
    // The two length bytes are big-endian and count themselves but not the marker. Bytes 00 43
    // mean 67, so 69 bytes are returned from the marker on. Only the first table segment is taken.
    const size_t length =
        static_cast<uint8_t>(jpeg[at + 2]) << 8 | static_cast<uint8_t>(jpeg[at + 3]);
    return jpeg.substr(at, 2 + length);
}

TEST_F(ImportTest, SlotPictureIsStoredAtTheChosenQuality) {
    const std::string photo = TwoColourPhoto(64, 48);
    PictureSurface blank;
    blank.Create(8, 8, kWhite);
    ws.pictureSettings.QualityList = {10, 30, 60, 80};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        ws.pictureSettings.QualityIndex = index;
        ASSERT_TRUE(ws.ImportSlotPicture(photo, false));
        ASSERT_TRUE(WritePictureFile(site.File("reference.jpg"), blank,
                                     ws.pictureSettings.QualityList[index]));
        const std::string tables = QuantisationTables(site.Read("slot1.jpg"));
        EXPECT_FALSE(tables.empty());
        EXPECT_EQ(tables, QuantisationTables(site.Read("reference.jpg")));
        // A file at the next quality must have different tables, otherwise the match above would
        // prove nothing. The index wraps, so quality 80 is compared with 10.
        ASSERT_TRUE(WritePictureFile(site.File("other.jpg"), blank,
                                     ws.pictureSettings.QualityList[(index + 1) % 4]));
        EXPECT_NE(tables, QuantisationTables(site.Read("other.jpg")));
    }
}

// The marker of a JPEG file's frame header: 0xC0 baseline, 0xC2 progressive; 0 without one.
int FrameMarker(const std::string& jpeg) {
    // Starts after the two-byte start marker and hops from segment to segment, so that matching
    // bytes inside a segment's data are not mistaken for a header.
    size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        // C4 and CC lie within the range of frame markers but introduce Huffman tables and
        // arithmetic coding conditions, so they are passed over.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC) return marker;
        at += 2 + (static_cast<size_t>(static_cast<uint8_t>(jpeg[at + 2])) << 8 |
                   static_cast<uint8_t>(jpeg[at + 3]));
    }
    return 0;
}

TEST_F(ImportTest, ProgressiveSettingChangesTheLayoutOfTheFileNotItsPixels) {
    const std::string photo = site.File("photo.jpg");
    ASSERT_TRUE(WritePictureFile(photo, Photograph(640, 480), 90));
    ws.slotPicture.SlotWidth = 320;
    ws.slotPicture.SlotHeight = 240;
    PictureSurface pictures[2];
    for (const int progressive : {0, 1}) {
        SCOPED_TRACE(progressive);
        ws.pictureSettings.Progressive = progressive;
        ASSERT_TRUE(ws.ImportSlotPicture(photo, false));
        EXPECT_EQ(FrameMarker(site.Read("slot1.jpg")), progressive ? 0xC2 : 0xC0);
        ASSERT_TRUE(ReadPictureFile(site.File("slot1.jpg"), pictures[progressive]));
    }
    ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
    // Both layouts carry the same quantised coefficients, only in a different order, so the
    // decoded pixels must match exactly and need no tolerance.
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels);
}

TEST_F(ImportTest, ContinuousShootingMovesOnExceptAtTheLastSlotOrWhenOpened) {
    const std::string photo = TwoColourPhoto(64, 48);
    struct Case {
        int slot;
        bool advance;
        int autoForward;
        int current;
    };
    // Index 4 is the last of five slots and stays put. From slot 1 the import moves to 2 only if
    // both the advance argument and AutoForward are set; the last two cases switch off one of them
    // each.
    for (const Case& c :
         {Case{4, true, 1, 4}, Case{1, true, 1, 2}, Case{1, false, 1, 1}, Case{1, true, 0, 1}}) {
        SCOPED_TRACE(c.slot);
        // Removes the file an earlier case left behind, so that its existence afterwards proves
        // this import wrote it. Removing a missing file is not an error here.
        fs::remove(ws.openPage.SlotPaths[static_cast<size_t>(c.slot)]);
        ws.openPage.CurrentSlot = c.slot;
        ws.controller.AutoForward = c.autoForward;
        ws.slotPicture.SlotWidth = 48;
        ws.slotPicture.SlotHeight = 36;
        ASSERT_TRUE(ws.ImportSlotPicture(photo, c.advance));
        EXPECT_EQ(ws.openPage.CurrentSlot, c.current);
        EXPECT_TRUE(fs::exists(ws.openPage.SlotPaths[static_cast<size_t>(c.slot)]));
        // The current slot is shown: a slot without a file is the blank default picture.
        EXPECT_EQ(ws.slotPicture.Slot.width, c.current == c.slot ? 48 : 480);
    }
}

TEST_F(ImportTest, BrowserIsRefreshedOnlyInModeOne) {
    const std::string photo = TwoColourPhoto(64, 48);
    for (const int mode : {-1, 0, 1}) {
        shell.starts.clear();
        ws.browser.UpdateBrowser = mode;
        ASSERT_TRUE(ws.ImportSlotPicture(photo, false));
        EXPECT_EQ(shell.starts.size(), mode == 1 ? 1u : 0u) << mode;
    }
}

TEST_F(ImportTest, RefusalsChangeNothing) {
    const std::string photo = TwoColourPhoto(64, 48);
    site.Write("damaged.jpg", "\xFF\xD8\xFF\xE0 not really a JPEG");
    // The frame header says 12 bits per sample, which no slot picture is made of.
    std::string twelveBit = site.Read("photo.jpg");
    // The frame header holds the marker, two length bytes and then the sample precision, hence
    // offset 4. The marker changes to C1 as well, because baseline C0 allows only 8 bits while
    // extended sequential allows 12.
    const size_t frame = twelveBit.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    twelveBit[frame + 1] = '\xC1';
    twelveBit[frame + 4] = 12;
    site.Write("twelve_bit.jpg", twelveBit);
    struct Case {
        std::string path;
        int slotCount;
        int width;
        int message;
    };
    // Message 137 answers a photograph that cannot be read, 138 a page without slots or a slot
    // width of zero or less. No case succeeds, so slot1.jpg must still be absent after each one.
    for (const Case& c :
         {Case{site.File("missing.jpg"), 5, 48, 137}, Case{site.File("damaged.jpg"), 5, 48, 137},
          Case{site.File("twelve_bit.jpg"), 5, 48, 137}, Case{photo, 0, 48, 138},
          Case{photo, 5, 0, 138}, Case{photo, 5, -3, 138}}) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.width));
        prompter.shown.clear();
        ws.openPage.SlotCount = c.slotCount;
        ws.slotPicture.SlotWidth = c.width;
        ws.slotPicture.SlotHeight = 36;
        EXPECT_FALSE(ws.ImportSlotPicture(c.path, true));
        EXPECT_EQ(prompter.Ids(), std::vector<int>{c.message});
        EXPECT_EQ(ws.slotPicture.SlotWidth, c.width);
        EXPECT_FALSE(fs::exists(site.File("slot1.jpg")));
    }
}

TEST_F(ImportTest, TruncatedPhotographLeavesEverySlotPictureAlone) {
    // Two slots name the same file, as a page that shows one picture twice has it.
    ws.openPage.SlotPaths[2] = ws.openPage.SlotPaths[0];
    site.Write("slot1.jpg", "earlier picture");
    TwoColourPhoto(64, 48);
    const std::string bytes = site.Read("photo.jpg");
    // Half the file loses much of the image; dropping ten bytes loses only the tail with the end
    // marker. Both must be refused, so the photograph has to be decoded completely before the slot
    // file is touched.
    for (const size_t keep : {bytes.size() / 2, bytes.size() - 10}) {
        SCOPED_TRACE(keep);
        prompter.shown.clear();
        site.Write("cut.jpg", bytes.substr(0, keep));
        EXPECT_FALSE(ws.ImportSlotPicture(site.File("cut.jpg"), true));
        EXPECT_EQ(prompter.Ids(), std::vector<int>{137});
        EXPECT_EQ(site.Read("slot1.jpg"), "earlier picture");
        EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    }
}

TEST_F(ImportTest, UnwritableSlotFileIsReportedWithoutRefreshOrAdvance) {
    ws.openPage.SlotPaths[0] = site.File("no/such/folder/slot1.jpg");
    // Overrides the fixture's 0. In this mode a successful import starts the browser once, so an
    // empty list shows that the failure stopped the refresh.
    ws.browser.UpdateBrowser = 1;
    EXPECT_FALSE(ws.ImportSlotPicture(TwoColourPhoto(64, 48), true));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{138});
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_TRUE(shell.starts.empty());
}

TEST_F(ImportTest, ReadOnlySlotPictureIsNotReplaced) {
    const std::string photo = TwoColourPhoto(64, 48);
    const std::string slot = site.Write("slot1.jpg", "protected picture");
    // The folder is writable and the photograph readable for everyone, which leaves the slot
    // file's own 0444 mode as the reason for refusal. In such a folder a rename could replace even
    // a read-only file, so the import has to respect the mode itself.
    ASSERT_EQ(chmod(site.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(photo.c_str(), 0644), 0);
    ASSERT_EQ(chmod(slot.c_str(), 0444), 0);
    // Permission bits do not hold back the superuser, so the import runs without privileges. The
    // refusal and its message are checked inside the lambda and passed out as one result.
    EXPECT_TRUE(RunUnprivileged([&] {
        return !ws.ImportSlotPicture(photo, true) && prompter.Ids() == std::vector<int>{138};
    }));
    EXPECT_EQ(site.Read("slot1.jpg"), "protected picture");
}

TEST_F(ImportTest, ReducedDecodeMatchesTheFullSizePath) {
    const std::string photo = site.File("large.jpg");
    ASSERT_TRUE(WritePictureFile(photo, Photograph(3000, 2000), 92));
    PictureSurface full;
    ASSERT_TRUE(ReadPictureFile(photo, full));
    // A lossless slot file keeps exactly what the import made.
    ws.openPage.SlotPaths[0] = site.File("slot1.bmp");
    struct Case {
        int width, height;
    };
    // Decoded at 2/8 and at 1/8.
    for (const Case& c : {Case{480, 360}, Case{240, 180}, Case{360, 480}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ws.slotPicture.SlotWidth = c.width;
        ws.slotPicture.SlotHeight = c.height;
        ASSERT_TRUE(ws.ImportSlotPicture(photo, false));
        PictureSurface stored;
        ASSERT_TRUE(ReadPictureFile(site.File("slot1.bmp"), stored));
        // The photograph is landscape, so the stored picture has the longer side as its width
        // whichever way the slot stood.
        const int w = std::max(c.width, c.height);
        const int h = std::min(c.width, c.height);
        PictureSurface exact;
        exact.Create(w, h, kWhite);
        // The reference starts from the decoded file, not from the drawn picture, so the
        // photograph's own JPEG loss affects both sides alike and only the reduced decoding is
        // measured.
        StretchPicture(full, CentreCut(3000, 2000, w, h), exact, {0, 0, w, h});
        ASSERT_EQ(std::tie(stored.width, stored.height), std::tie(exact.width, exact.height));
        // 44 dB corresponds to a mean squared error of about 65025 / 25119 = 2.6, or a typical
        // difference of 1.6 levels per colour byte.
        EXPECT_GE(Psnr(stored, exact), 44.0);
    }
}

}  // namespace
