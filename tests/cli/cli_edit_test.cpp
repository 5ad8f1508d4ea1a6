/*
 * Runs the command line tool as a separate process for its picture edits (rotate, adjust, undo,
 * redo and trim) and checks exit status, standard error and the slot files left in the page's
 * folder. The fixture writes a two-slot page and puts a picture straight into slot 1, while tests
 * that need a photograph to cut from run import first. Since each call is a new process, whatever
 * one call hands to the next, such as the undo history or the current session, has to survive on
 * disk. Pixels are compared with a tolerance because JPEG changes them, and whole files byte for
 * byte where a picture must come back or stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/settings_file.h"
#include "cli_fixture.h"
#include "support/full_disk.h"

namespace {

// Colours are 0xBBGGRR, so this one has blue 0x20, green 0x20 and red 0xd0.
constexpr uint32_t kRed = 0x2020d0;
constexpr uint32_t kBlue = 0xd02020;
constexpr uint32_t kWhite = 0xffffff;

// A page of two slots; slot 1 holds a picture of red on the left and blue on the right.
class CliEditTest : public CliTest {
  protected:
    // Columns 0 to 149 are red and 150 to 299 blue. The bytes are copied into a.jpg without an
    // import, so slot 1 starts with neither a capture file nor a history, and b.jpg does not exist
    // yet.
    CliEditTest() {
        page = site.Write("index.htm", "<img src=\"a.jpg\"><img src=\"b.jpg\">");
        Photo("slot.jpg", 300, 200, kBlue, kRed);
        site.Write("a.jpg", photos.Read("slot.jpg"));
    }

    std::string page;
};

// Without an option the turn is a quarter to the left. A point (x, y) of the 300x200 picture goes
// to about (y, 299 - x), so (280, 100) in the blue half lands near (100, 20).
TEST_F(CliEditTest, RotateTurnsTheSlotPictureCounterClockwise) {
    const CliResult result = Run({"rotate", page, "1"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Size(site.File("a.jpg")), "200x300");
    // The right half comes to the top.
    EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 100, 20), kBlue);
    EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 100, 280), kRed);
}

TEST_F(CliEditTest, RotateTurnsEitherWayOrHalfRound) {
    struct Case {
        const char* option;
        const char* size;
        // Where the red left half lies afterwards, and where the blue right half.
        int redX;
        int redY;
        int blueX;
        int blueY;
    };
    // Each row follows one point of each half. With --right the red point (20, 100) goes to about
    // (100, 20), and with --half to about (280, 100).
    const Case cases[] = {
        {"--left", "200x300", 100, 280, 100, 20},
        {"--right", "200x300", 100, 20, 100, 280},
        {"--half", "300x200", 280, 100, 20, 100},
    };
    const std::string original = site.Read("a.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Every rotation overwrites the slot, so the unturned picture is put back first; otherwise
        // the second case would start from a 200x300 picture.
        site.Write("a.jpg", original);
        const CliResult result = Run({"rotate", page, "1", c.option});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Size(site.File("a.jpg")), c.size);
        EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), c.redX, c.redY), kRed);
        EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), c.blueX, c.blueY), kBlue);
    }
}

TEST_F(CliEditTest, UndoAndRedoGoThroughTheSlotsHistoryFromCallToCall) {
    const std::string original = site.Read("a.jpg");
    // Two different edits give the history two steps, and the bytes kept after each one tell which
    // step an undo or redo has reached.
    ASSERT_EQ(Run({"adjust", page, "1", "--brightness", "-30"}).status, 0);
    const std::string darker = site.Read("a.jpg");
    ASSERT_EQ(Run({"rotate", page, "1", "--right"}).status, 0);
    const std::string turned = site.Read("a.jpg");
    // The second slot has a history of its own: none.
    CliResult result = Run({"undo", page, "2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("251: 元に戻せる変更がありません"), std::string::npos) << result.err;

    // Undo goes backwards: the first call takes back the rotation, the second the brightness. A
    // third finds nothing, fails with status 1 and leaves the original in place.
    ASSERT_EQ(Run({"undo", page, "1"}).status, 0);
    EXPECT_TRUE(site.Read("a.jpg") == darker);
    ASSERT_EQ(Run({"undo", page, "1"}).status, 0);
    EXPECT_TRUE(site.Read("a.jpg") == original);
    result = Run({"undo", page, "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(site.Read("a.jpg") == original);

    // Two redos replay brightness and then rotation, ending on the same bytes as before the undos.
    // One more has nothing left to redo.
    ASSERT_EQ(Run({"redo", page, "1"}).status, 0);
    ASSERT_EQ(Run({"redo", page, "1"}).status, 0);
    EXPECT_TRUE(site.Read("a.jpg") == turned);
    result = Run({"redo", page, "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("252: やり直せる変更がありません"), std::string::npos) << result.err;
}

TEST_F(CliEditTest, AdjustAppliesBothValuesAndNothingWhenBothAreZero) {
    Photo("grey.jpg", 40, 30, 0x808080);
    site.Write("a.jpg", photos.Read("grey.jpg"));
    const std::string before = site.Read("a.jpg");
    CliResult result = Run({"adjust", page, "1", "--brightness", "0", "--contrast", "0"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(site.Read("a.jpg"), before);

    result = Run({"adjust", page, "1", "--brightness", "-50"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(site.File("a.jpg")), "40x30");
    // Grey 0x80 is 128 and is expected to fall to 64; Near accepts 56 to 72 in each channel.
    EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 20, 15), 0x404040);

    // Contrast 50 makes every value above 0.75 full: grey 0xd0 becomes white.
    Photo("light.jpg", 40, 30, 0xd0d0d0);
    site.Write("a.jpg", photos.Read("light.jpg"));
    result = Run({"adjust", page, "1", "--contrast", "+50"});
    ASSERT_EQ(result.status, 0) << result.err;
    // 0xd0 is 208 of 255, about 0.82, and so above the 0.75 limit.
    EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 20, 15), kWhite);
}

TEST_F(CliEditTest, ImportThenTrimInTwoCallsCutsFromTheSameCaptureFile) {
    // 610 wide, so that the trimming view shows the photograph pixel for pixel.
    const std::string photo = Photo("photo.jpg", 610, 406, kBlue, kRed);
    CliResult result = Run({"import", page, "2", photo, "--size", "480x360"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 40, 180), kRed);

    // The frame is left, top, right, bottom in the trimming view. The photograph turns from red to
    // blue at column 305, so a frame starting at 320 holds blue only, which is checked near two
    // opposite corners.
    result = Run({"trim", page, "2", "--frame", "320,4,600,402", "--size", "100x50"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Size(site.File("b.jpg")), "100x50");
    EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 2, 2), kBlue);
    EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 97, 47), kBlue);

    // Without a size the slot keeps its own; the frame's left half is red.
    result = Run({"trim", page, "2", "--frame", "4,4,540,402"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(site.File("b.jpg")), "100x50");
    // The previous trim left the slot entirely blue, so red here can only come from the capture
    // file and not from the slot's own picture.
    EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 10, 25), kRed);
    EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 90, 25), kBlue);

    // A guide at 45 degrees turns the picture by 45 degrees; the frame given reaches into
    // the white corners of the turn and is fitted inside it, so every corner is photograph.
    result = Run({"trim", page, "2", "--frame", "4,4,606,402", "--angle-guide", "200,100,300,200",
                  "--size", "150x100"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(site.File("b.jpg")), "150x100");
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{149, 0}, std::pair{0, 99}, std::pair{149, 99}}) {
        // The corners may be either colour because the halves turn with the picture, but white is
        // far outside the tolerance of both.
        const Bgr corner = PixelOf(site.File("b.jpg"), x, y);
        EXPECT_TRUE(Near(corner, kRed) || Near(corner, kBlue)) << x << "," << y;
    }
}

TEST_F(CliEditTest, ImportThenTrimContinueTheSessionOfAPageWithALongPath) {
    // Three folders of 120 bytes each: the page's path is far over 259 bytes.
    const std::string folders =
        std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(120, 'c') + "/";
    const std::string longPage =
        site.Write(folders + "index.htm", "<img src=\"a.jpg\"><img src=\"b.jpg\">");
    // The three folders with their slashes take 363 bytes and the page name 9; the rest comes from
    // the test folder. The check keeps the path long enough for the test to mean anything.
    ASSERT_GT(longPage.size(), 380u);
    const std::string photo = Photo("photo.jpg", 610, 406, kBlue, kRed);
    CliResult result = Run({"import", longPage, "2", photo, "--size", "480x360"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The session moved to a stamp of its own, which only a continued session finds.
    const SettingsFile settings(home.File("vextrona.ini"));
    const std::string stamp = settings.ReadText("PREVIOUS", "START_TIME", "", 260);
    ASSERT_FALSE(stamp.empty());
    // The capture of slot 2 gets another stamp, and the settings are then changed to match. Both
    // are needed: a trim that did not recognise the long page path as the stored session's would
    // not look under this stamp.
    std::filesystem::rename(home.File("capture/" + stamp + "_0002.JPG"),
                            home.File("capture/20120315_101530_0002.JPG"));
    ASSERT_TRUE(settings.WriteText("PREVIOUS", "START_TIME", "20120315_101530"));
    // The trimming cuts from the capture file of the session the import began.
    result = Run({"trim", longPage, "2", "--frame", "320,4,600,402", "--size", "100x50"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Size(site.File(folders + "b.jpg")), "100x50");
    EXPECT_PRED2(Near, PixelOf(site.File(folders + "b.jpg"), 50, 25), kBlue);
}

// The fixture filled slot 1 without an import, so there is a picture in the slot but no photograph
// to cut from. This is a failure with status 1, not a usage error, and the slot stays untouched.
TEST_F(CliEditTest, TrimWithoutACaptureFileReportsIt) {
    const std::string before = site.Read("a.jpg");
    const CliResult result = Run({"trim", page, "1", "--frame", "4,4,100,100"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vextrona: 137: 撮影画像の読み込みに失敗しました\n");
    EXPECT_EQ(site.Read("a.jpg"), before);
}

TEST_F(CliEditTest, EditsThatCannotBeStoredFailWithTheirMessage) {
    // Noise, so that no edit of it fits in the few bytes a file may take.
    PictureSurface noise;
    noise.Create(610, 406, 0);
    // The fixed seed gives the same noise on every run. The state wraps at 32 bits, and its top
    // byte is used because the low bits of such a generator repeat after short periods.
    uint32_t state = 1;
    for (uint8_t& byte : noise.pixels) {
        state = state * 1664525 + 1013904223;
        byte = static_cast<uint8_t>(state >> 24);
    }
    const std::string photo = photos.File("noise.jpg");
    ASSERT_TRUE(WritePictureFile(photo, noise, 95));
    ASSERT_EQ(Run({"import", page, "1", photo, "--size", "400x300"}).status, 0);
    site.Write("b.jpg", site.Read("a.jpg"));
    const std::string before = site.Read("a.jpg");
    const std::vector<std::vector<std::string>> edits = {
        {"rotate", page, "1"},
        {"adjust", page, "1", "--brightness", "20"},
        {"trim", page, "1", "--frame", "4,4,300,200"},
    };
    // A failed edit must leave a.jpg as it was, so each command starts from the same picture
    // without a reset.
    for (const std::vector<std::string>& arguments : edits) {
        SCOPED_TRACE(arguments[0]);
        EXPECT_TRUE(RunOnFullDisk(4096, [&] { return Run(arguments).status == 1; }));
        // The function run under the limit passes on only a bool, so the message is read from the
        // err.txt that Run left behind.
        EXPECT_EQ(temp.Read("err.txt"), "vextrona: 138: 撮影画像の保存に失敗しました\n");
        EXPECT_EQ(site.Read("a.jpg"), before);
    }
}

TEST_F(CliEditTest, BadArgumentsAreUsageErrorsAndChangeNoPicture) {
    const std::string photo = Photo("photo.jpg", 610, 406, kBlue, kRed);
    // With a capture in slot 2, the trim cases below cannot fail merely for want of a photograph,
    // which would give status 1.
    ASSERT_EQ(Run({"import", page, "2", photo}).status, 0);
    const std::string slot1 = site.Read("a.jpg");
    const std::string slot2 = site.Read("b.jpg");
    // The page has two slots, so 0, 3 and 9 name none. Several values miss by one: brightness 51,
    // contrast -51 and a right edge of 607 where 606 is the last allowed. The frame 4,4,4,100 has
    // no width, and 300,4,100,100 has its right edge left of its left one.
    const std::vector<std::vector<std::string>> cases = {
        {"rotate", page, "3"},
        {"rotate", page, "0"},
        {"rotate", page, "1x"},
        {"rotate", page},
        {"rotate", page, "1", "--left", "--right"},
        {"rotate", page, "1", "--quarter"},
        {"undo", page},
        {"undo", page, "3"},
        {"redo", page, "1", "2"},
        {"adjust", page, "1", "--brightness", "51"},
        {"adjust", page, "1", "--contrast", "-51"},
        {"adjust", page, "1", "--contrast", "ten"},
        {"adjust", page, "9", "--contrast", "10"},
        {"trim", page, "2"},
        {"trim", page, "3", "--frame", "4,4,100,100"},
        {"trim", page, "2", "--frame", "4,4,100"},
        {"trim", page, "2", "--frame", "4,4,100,100,5"},
        {"trim", page, "2", "--frame", "4,4,a,100"},
        {"trim", page, "2", "--frame", "0,0,610,406"},
        {"trim", page, "2", "--frame", "4,4,607,100"},
        {"trim", page, "2", "--frame", "300,4,100,100"},
        {"trim", page, "2", "--frame", "4,4,4,100"},
        {"trim", page, "2", "--frame", "4,4,100,100", "--angle-guide", "1,200,300,200"},
        {"trim", page, "2", "--frame", "4,4,100,100", "--angle-guide", "10,200,300"},
        {"trim", page, "2", "--frame", "4,4,100,100", "--size", "0x50"},
        {"trim", page, "2", "--frame", "4,4,100,100", "--size", "-4x50"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const CliResult result = Run(arguments);
        // Status 2 marks a usage error, apart from the 1 of an edit that was understood but
        // failed.
        EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("usage: vextrona-cli"), std::string::npos) << result.err;
    }
    // The message names the allowed range, which leaves 4 pixels free on each side: 610 - 4 = 606
    // and 406 - 4 = 402.
    EXPECT_NE(Run({"trim", page, "2", "--frame", "0,0,610,406"})
                  .err.find("4,4 to 606,402 of the 610x406 trimming view"),
              std::string::npos);
    // One comparison after all the cases is enough, since none of them may write to a slot.
    EXPECT_EQ(site.Read("a.jpg"), slot1);
    EXPECT_EQ(site.Read("b.jpg"), slot2);
}

}  // namespace
