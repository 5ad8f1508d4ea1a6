/*
 * Checks reading and writing of picture files by building the bytes of a file, storing them in a
 * temporary folder and comparing what comes back with known pixels. Inputs come from the program's
 * own writer, from libjpeg driven directly, or from a good file with a few header bytes patched,
 * so a test can name the exact field that differs. Refusals are checked by the return value and,
 * in several tests, by the target picture staying as it was. Memory and address space are measured
 * in forked children, so a limit or a peak of one check does not touch the rest of the run. Every
 * test that needs files makes its own folder, and no test relies on another having run.
 */
#include "picture/picture_file.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "picture/centre_cut.h"
#include "picture/picture_format.h"
#include "support/camera_photos.h"
#include "support/photo_formats.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

// A picture whose every byte (padding aside) differs from its neighbours.
PictureSurface Pattern(int width, int height) {
    // A byte follows from its column and row alone, modulo 256, so a test can build the expected
    // picture again instead of keeping a copy. Steps of 7 along a row and 31 between rows make a
    // shift by one byte or one row visible. The loop stops at width * 3, which leaves the padding
    // as Create made it.
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width * 3; ++x) {
            picture.RowFromTop(y)[x] = static_cast<uint8_t>(x * 7 + y * 31 + 1);
        }
    }
    return picture;
}

// Left half red, right half blue.
PictureSurface RedAndBlue(int width, int height) {
    PictureSurface picture;
    // The colour's low byte is red, while a pixel in memory runs blue, green, red. So 0x0000FF
    // fills the picture with red, and the loop turns the right half blue by setting byte 0 and
    // clearing byte 2.
    picture.Create(width, height, 0x0000FF);
    for (int y = 0; y < height; ++y) {
        for (int x = width / 2; x < width; ++x) {
            uint8_t* pixel = picture.RowFromTop(y) + x * 3;
            pixel[0] = 255;
            pixel[2] = 0;
        }
    }
    return picture;
}

const uint8_t* PixelAt(const PictureSurface& picture, int x, int y) {
    // Three bytes make a pixel, in the order blue, green, red; x and y are not checked against the
    // picture's size.
    return picture.RowFromTop(y) + x * 3;
}

// A JPEG made with the library directly, for kinds the program never writes.
void WriteRawJpeg(const std::string& path, int width, int height, J_COLOR_SPACE input,
                  J_COLOR_SPACE stored, int components, const std::vector<uint8_t>& samples) {
    FILE* file = fopen(path.c_str(), "wb");
    // A fatal assertion returns from the function it stands in, which is why this helper returns
    // void. The caller carries on after such a failure and then fails at its own read.
    ASSERT_NE(file, nullptr);
    jpeg_error_mgr errors{};
    jpeg_compress_struct codec{};
    // The library's standard error handler ends the process on a fatal error, so the arguments
    // must form a combination that libjpeg can convert.
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = components;
    codec.in_color_space = input;
    // The defaults depend on in_color_space, so that is set first. They also choose a stored
    // colour space themselves, so jpeg_set_colorspace has to follow or its choice would be
    // overwritten.
    jpeg_set_defaults(&codec);
    jpeg_set_colorspace(&codec, stored);
    // Quality 100 keeps the coding loss to a few steps, which the callers' tolerances of 2 and 3
    // rely on.
    jpeg_set_quality(&codec, 100, TRUE);
    jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < height; ++y) {
        // The samples are packed without row padding, unlike a PictureSurface. The cast is needed
        // because the library's row type is not const, though compression just reads the rows.
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + y * width * components);
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    fclose(file);
}

std::string Put32(uint32_t value) {
    std::string bytes;
    // Little-endian, whatever the machine: the cast keeps the low byte of each shift, so 54
    // becomes 36 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string Put16(uint16_t value) {
    // The low two bytes come first in Put32's result, so cutting it after two gives the
    // little-endian 16-bit value.
    return Put32(value).substr(0, 2);
}

// The 54-byte header as the program writes it, with the fields a test varies.
std::string BmpHeader(int32_t width, int32_t height, uint16_t bitsPerPixel = 24,
                      uint32_t compression = 0) {
    // Zero or negative sides count as no rows here, while the header fields below still carry the
    // given values. For 5 x 3 a row of 15 bytes is padded to 16, which makes 48. The product is
    // cut to 32 bits, so for 100000 x 100000 the size fields hold a wrapped value.
    const uint32_t rows = static_cast<uint32_t>(RowStride(width > 0 ? width : 0) *
                                                static_cast<size_t>(height > 0 ? height : 0));
    // The file header takes 14 bytes (2 + 4 + 4 + 4) and the information header 40, which gives
    // the 54 used both as the pixel offset and in the file size. A negative side is stored as its
    // two's complement.
    return "BM" + Put32(54 + rows) + Put32(0) + Put32(54) + Put32(40) +
           Put32(static_cast<uint32_t>(width)) + Put32(static_cast<uint32_t>(height)) + Put16(1) +
           Put16(bitsPerPixel) + Put32(compression) + Put32(rows) + Put32(0) + Put32(0) +
           Put32(16777216) + Put32(16777216);
}

// A 16 x 16 JPEG made with the library in the given coding, whose frame header then
// announces `width` x `height`: a few hundred bytes that promise a huge picture.
std::string SizeBomb(const std::string& coding, unsigned width, unsigned height) {
    unsigned char* memory = nullptr;
    unsigned long length = 0;
    jpeg_error_mgr errors{};
    jpeg_compress_struct codec{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    // jpeg_mem_dest allocates the output itself, and the final address and length are in place
    // once jpeg_finish_compress has run. The caller owns the block and must release it with free,
    // after the bytes have been copied into the string.
    jpeg_mem_dest(&codec, &memory, &length);
    codec.image_width = 16;
    codec.image_height = 16;
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    jpeg_set_defaults(&codec);
    // The coding options come after jpeg_set_defaults, which would reset them, and before
    // jpeg_start_compress, which writes the headers according to them.
    if (coding == "progressive") jpeg_simple_progression(&codec);
    codec.arith_code = coding.starts_with("arithmetic") ? TRUE : FALSE;
    jpeg_start_compress(&codec, TRUE);
    std::vector<JSAMPLE> row(16 * 3);
    for (int y = 0; y < 16; ++y) {
        for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<JSAMPLE>(i * 5 + y * 11);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&codec, rows, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(memory), length);
    std::free(memory);
    // The frame header: FF C0 (baseline), C2 (progressive) or C9 (arithmetic); the height
    // stands at +5 and the width at +7, big-endian.
    size_t frame = 0;
    // The search starts at index 1, past the 0xFF of the start marker, and looks at the byte after
    // each 0xFF until it meets one of the three frame kinds. Another coding, such as progressive
    // arithmetic with its marker CA, would need its kind added here.
    while ((frame = bytes.find('\xFF', frame + 1)) != std::string::npos) {
        const auto kind = static_cast<uint8_t>(bytes[frame + 1]);
        if (kind == 0xC0 || kind == 0xC2 || kind == 0xC9) break;
    }
    EXPECT_NE(frame, std::string::npos) << coding;
    if (frame == std::string::npos) return bytes;
    // Only the announced size changes; the coded data still describes 16 x 16 pixels. A height of
    // 19000 is 0x4A38, so 4A goes to +5 and 38 to +6. Sides above 65535 do not fit these two
    // bytes.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    // Dropping the last 40 bytes takes the end marker away together with the end of the coded
    // data.
    if (coding.ends_with("cut short")) bytes.resize(bytes.size() - 40);
    return bytes;
}

// A 64 x 48 picture of `Pattern` made with the library in the given coding ("huffman",
// "arithmetic", "progressive arithmetic"), with a restart marker after every `restartRows`
// rows of blocks (0: none).
std::string CodedJpeg(const std::string& coding, int restartRows) {
    const PictureSurface picture = Pattern(64, 48);
    unsigned char* memory = nullptr;
    unsigned long length = 0;
    jpeg_error_mgr errors{};
    jpeg_compress_struct codec{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &memory, &length);
    codec.image_width = 64;
    codec.image_height = 48;
    codec.input_components = 3;
    // JCS_EXT_BGR is a libjpeg-turbo extension that takes rows in the surface's own byte order, so
    // no channels need swapping first.
    codec.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&codec);
    if (coding.starts_with("progressive")) jpeg_simple_progression(&codec);
    // The two tests look at opposite ends of the name, so "progressive arithmetic" switches on
    // both options and "huffman" neither.
    codec.arith_code = coding.ends_with("arithmetic") ? TRUE : FALSE;
    // The defaults subsample colour by two in both directions, so a row of blocks covers 16
    // picture rows and this picture has three of them. A value of 1 puts markers after the first
    // and second, and a value of 2 puts one after the second.
    codec.restart_in_rows = restartRows;
    jpeg_start_compress(&codec, TRUE);
    for (int y = 0; y < 48; ++y) {
        JSAMPROW rows[] = {const_cast<JSAMPLE*>(picture.RowFromTop(y))};
        jpeg_write_scanlines(&codec, rows, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string bytes(reinterpret_cast<const char*>(memory), length);
    std::free(memory);
    return bytes;
}

// The sanitizer's own bookkeeping of large blocks takes memory and address space that the
// limits of some tests below would count.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A figure of /proc/self/status in kB.
size_t StatusKilobytes(const char* field) {
    FILE* status = fopen("/proc/self/status", "r");
    if (status == nullptr) return 0;
    char line[256];
    size_t value = 0;
    // The field has to include its colon, as in "VmRSS:". The number is then parsed from right
    // behind it: strtoull skips the blanks and stops before "kB". A field that is not found gives
    // 0, the same as a status file that cannot be opened.
    const size_t length = strlen(field);
    while (fgets(line, sizeof line, status) != nullptr) {
        if (strncmp(line, field, length) == 0) value = strtoull(line + length, nullptr, 10);
    }
    fclose(status);
    return value;
}

// Runs `action` in a child process; true when it returned true and the child's resident
// memory never grew by `limit` bytes or more.
bool RunsWithin(size_t limit, const std::function<bool()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        // Restart the peak from what the child holds now.
        if (FILE* reset = fopen("/proc/self/clear_refs", "w")) {
            // Writing 5 to clear_refs resets the kernel's peak figure, VmHWM, to the current
            // resident size. Without it the peak could stem from an earlier test, since the child
            // starts as a copy of the parent.
            fputs("5", reset);
            fclose(reset);
        }
        const size_t before = StatusKilobytes("VmRSS:");
        const bool result = action();
        const size_t peak = StatusKilobytes("VmHWM:");
        // The minimum keeps the unsigned difference from wrapping when the peak reads lower than
        // the starting figure. The limit is in bytes and the figures in kB, so 100 << 20 becomes
        // 102400. _exit leaves without running the exit handlers or flushing the stdio buffers
        // copied from the parent.
        _exit(result && peak - std::min(peak, before) < limit / 1024 ? 1 : 0);
    }
    int status = -1;
    // A child killed by a signal did not exit normally and counts as a failure, as does a failed
    // fork. Success is exit status 1, so a child that ends with 0 for another reason is not taken
    // for a pass. Expectations that fail inside the action are not recorded in the parent; just
    // this status comes back.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}

// The part of the picture a slot of width x height shows, decoded for it.
bool ReadForSlot(const std::string& path, int width, int height, PictureSurface& picture) {
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    // The chooser gets the size of the source, which is known once the file has been opened, and
    // answers with the cut and the size it is drawn at. Where the part lies in the decoded picture
    // and the full size are dropped, as the callers here look at the result and the picture.
    return ReadPicturePart(
        path,
        [&](int sw, int sh) {
            return WantedPart{CentreCut(sw, sh, width, height), width, height};
        },
        picture, part, fullWidth, fullHeight);
}

// Runs `action` in a child process that cannot map `extra` more bytes than it holds; true
// when it returned true (a failed allocation ends the child).
bool RunsInAddressSpace(size_t extra, const std::function<bool()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        // The limit counts mapped address space, not touched memory, so an allocation that is
        // never written to still runs into it. That is the difference from RunsWithin, which sees
        // resident pages. Soft and hard limit are equal, and VmSize is turned from kB into bytes
        // first.
        const rlimit limit{StatusKilobytes("VmSize:") * 1024 + extra,
                           StatusKilobytes("VmSize:") * 1024 + extra};
        // Status 2 reads as false in the parent, so a limit that could not be set does not pass
        // for a successful run.
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
        _exit(action() ? 1 : 0);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}

std::string JpegBytes(const TempFolder& folder, const PictureSurface& picture) {
    // The file comes from the program's own writer, so the tests that patch it search for its
    // markers rather than assume fixed places. An EXPECT is used because a fatal assertion cannot
    // stand in a function that returns a value.
    EXPECT_TRUE(WritePictureFile(folder.File("source.jpg"), picture, 90));
    return folder.Read("source.jpg");
}

}  // namespace

// The rows pin down a test of the last letter in either case: a.png counts as a JPEG name, and so
// does jpg without a dot. The empty name has no last letter and must give false.
TEST(PictureFileTest, FormatFollowsTheLastLetterOfTheName) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"a.jpg", true},  {"a.JPG", true},  {"a.jpeg", true}, {"a.Jpeg", true}, {"a.png", true},
        {"a.bmp", false}, {"a.BMP", false}, {"a.gif", false}, {"jpg", true},    {"", false},
    };
    for (const auto& [name, jpeg] : cases) EXPECT_EQ(IsJpegName(name), jpeg) << name;
}

TEST(PictureFileTest, GreyJpegIsWidenedToEqualChannels) {
    TempFolder folder;
    const std::vector<uint8_t> greys{0, 128, 255, 64, 192, 32};
    WriteRawJpeg(folder.File("grey.jpg"), 3, 2, JCS_GRAYSCALE, JCS_GRAYSCALE, 1, greys);
    PictureSurface picture;
    ASSERT_TRUE(ReadPictureFile(folder.File("grey.jpg"), picture));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    // Three pixels take 9 bytes, padded to a multiple of four: 12 per row and 24 for both rows.
    // The padding, bytes 9 to 11, is checked below to be zero.
    EXPECT_EQ(picture.Stride(), 12u);
    ASSERT_EQ(picture.pixels.size(), 24u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const uint8_t* pixel = PixelAt(picture, x, y);
            // The level may be off by 2 because JPEG is lossy, but the three channels must match
            // exactly, as they are copies of one sample.
            EXPECT_NEAR(pixel[0], greys[y * 3 + x], 2);
            EXPECT_EQ(pixel[0], pixel[1]);
            EXPECT_EQ(pixel[0], pixel[2]);
        }
        EXPECT_EQ(std::string(picture.RowFromTop(y) + 9, picture.RowFromTop(y) + 12),
                  std::string(3, '\0'));
    }
}

TEST(PictureFileTest, FourComponentJpegIsConvertedFromAdobeInks) {
    // Orange (ink: no cyan, half magenta, full yellow, no black), stored inverted as Adobe does.
    const std::vector<uint8_t> cmyk{255, 127, 0, 255};
    // YCCK is the same ink data with the first three components transformed like YCbCr, so both
    // kinds must lead to the same orange.
    for (const J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        TempFolder folder;
        std::vector<uint8_t> samples;
        for (int i = 0; i < 16 * 16; ++i) samples.insert(samples.end(), cmyk.begin(), cmyk.end());
        WriteRawJpeg(folder.File("cmyk.jpg"), 16, 16, JCS_CMYK, stored, 4, samples);
        PictureSurface picture;
        ASSERT_TRUE(ReadPictureFile(folder.File("cmyk.jpg"), picture)) << stored;
        const uint8_t* pixel = PixelAt(picture, 5, 9);
        EXPECT_NEAR(pixel[0], 0, 3) << stored;
        EXPECT_NEAR(pixel[1], 127, 3) << stored;
        EXPECT_NEAR(pixel[2], 255, 3) << stored;
    }
}

TEST(PictureFileTest, JpegRoundTripKeepsRedRed) {
    TempFolder folder;
    PictureSurface picture = RedAndBlue(32, 16);
    // The second pass writes the picture that the first one read, so a channel swap in either
    // direction alone shows up, as does drift from coding twice.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(WritePictureFile(folder.File("colour.JPG"), picture, 30));
        ASSERT_TRUE(ReadPictureFile(folder.File("colour.JPG"), picture));
        ASSERT_EQ(picture.width, 32);
        ASSERT_EQ(picture.height, 16);
        // The probes at columns 4 and 27 lie well away from the border at column 16, where
        // subsampled colour at quality 30 mixes red and blue.
        const uint8_t* red = PixelAt(picture, 4, 3);
        const uint8_t* blue = PixelAt(picture, 27, 12);
        EXPECT_GT(red[2], 220);
        EXPECT_LT(red[0], 40);
        EXPECT_LT(red[1], 40);
        EXPECT_GT(blue[0], 220);
        EXPECT_LT(blue[1], 40);
        EXPECT_LT(blue[2], 40);
    }
}

TEST(PictureFileTest, SlotJpegHoldsTheSamePixelsAsStandardTablesInFewerBytes) {
    TempFolder folder;
    const PictureSurface picture = Pattern(160, 120);
    for (const int quality : {10, 30, 80}) {
        SCOPED_TRACE(quality);
        const std::string slot = folder.File("slot.jpg");
        ASSERT_TRUE(WritePictureFile(slot, picture, quality));
        const std::string standard = folder.Write("standard.jpg", CameraJpeg(picture, {}, quality));
        PictureSurface written;
        PictureSurface expected;
        ASSERT_TRUE(ReadPictureFile(slot, written));
        ASSERT_TRUE(ReadPictureFile(standard, expected));
        // Huffman tables change how the coefficients are packed and not their values, so the
        // decoded pixels must be identical, without a tolerance. This also ties the writer's
        // quantization and colour subsampling to those of the comparison file.
        EXPECT_EQ(written.pixels, expected.pixels);
        EXPECT_LT(folder.Read("slot.jpg").size(), folder.Read("standard.jpg").size());
    }
}

TEST(PictureFileTest, GreyPicturesAreWrittenAsGreyJpegs) {
    TempFolder folder;
    PictureSurface grey = Pattern(40, 30);
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            uint8_t* p = grey.RowFromTop(y) + x * 3;
            p[1] = p[2] = p[0];
        }
    }
    PictureSurface oneColouredPixel = grey;
    // The last byte of the last pixel changes by one, the smallest colour there can be. A grey
    // check that samples the picture, stops early or allows a tolerance would miss it.
    oneColouredPixel.RowFromTop(29)[39 * 3 + 2] ^= 1;
    PictureSurface flat;
    flat.Create(48, 36, 0xC8C8C8);
    PictureSurface flatColour;
    flatColour.Create(48, 36, 0x3060C0);
    struct Case {
        const char* name;
        // The case holds a reference, so the pictures above have to outlive the loop.
        const PictureSurface& picture;
        int components;
    };
    for (const Case& c : {Case{"grey", grey, 1}, Case{"one coloured pixel", oneColouredPixel, 3},
                          Case{"flat grey", flat, 1}, Case{"flat colour", flatColour, 3}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File("slot.jpg");
        ASSERT_TRUE(WritePictureFile(path, c.picture, 30));
        EXPECT_EQ(JpegComponents(folder.Read("slot.jpg")), c.components);
        // The file reads back, and a grey one as the grey file of the same pixels.
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(path, read));
        EXPECT_EQ(std::tie(read.width, read.height), std::tie(c.picture.width, c.picture.height));
        if (c.components == 1) {
            PictureSurface expected;
            // Reading the grey file is compared with a grey JPEG of the same pixels at the same
            // quality, so equality is exact. For the coloured cases the size and the component
            // count are checked.
            ASSERT_TRUE(ReadPictureFile(
                folder.Write("grey.jpg", CameraJpeg(c.picture, {"", "", true}, 30)), expected));
            EXPECT_EQ(read.pixels, expected.pixels);
        }
    }
}

TEST(PictureFileTest, BmpHeaderIsExactlyTheTable) {
    TempFolder folder;
    const PictureSurface picture = Pattern(5, 3);
    ASSERT_TRUE(WritePictureFile(folder.File("five.bmp"), picture, 30));
    const std::string bytes = folder.Read("five.bmp");
    // A row of five pixels is 15 bytes, padded to 16; three rows and the header give 48 + 54 =
    // 102.
    ASSERT_EQ(bytes.size(), 102u);
    EXPECT_EQ(bytes.substr(0, 54), BmpHeader(5, 3));
    // The surface keeps its rows in the same order and with the same padding as the file, so the
    // whole buffer can be compared in one go.
    EXPECT_EQ(bytes.substr(54), std::string(picture.pixels.begin(), picture.pixels.end()));
}

TEST(PictureFileTest, BmpRoundTripIsPixelExact) {
    // The widths cover different paddings: 5 and 1 need one byte, 4 needs none, and 7 needs three
    // (21 to 24). The comparison below takes in the padding bytes as well.
    const std::vector<std::pair<int, int>> sizes{{5, 3}, {1, 3}, {4, 4}, {7, 1}};
    for (const auto& [width, height] : sizes) {
        TempFolder folder;
        const PictureSurface written = Pattern(width, height);
        ASSERT_TRUE(WritePictureFile(folder.File("p.BMP"), written, 30));
        EXPECT_EQ(folder.Read("p.BMP").size(), 54 + RowStride(width) * height);
        PictureSurface read;
        ASSERT_TRUE(ReadPictureFile(folder.File("p.BMP"), read));
        EXPECT_EQ(read.width, width);
        EXPECT_EQ(read.height, height);
        EXPECT_EQ(read.pixels, written.pixels) << width << "x" << height;
    }
    EXPECT_EQ(RowStride(1), 4u);
}

TEST(PictureFileTest, WidthOneJpegHasStrideFour) {
    TempFolder folder;
    ASSERT_TRUE(WritePictureFile(folder.File("thin.jpg"), Pattern(1, 5), 60));
    PictureSurface picture;
    ASSERT_TRUE(ReadPictureFile(folder.File("thin.jpg"), picture));
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.pixels.size(), 4u * 5);
}

TEST(PictureFileTest, ReusedLargeBufferGetsZeroPadding) {
    // Large row buffers are recycled between pictures of one size; the padding of a fresh
    // read must not show what the buffer held before.
    TempFolder folder;
    const std::string path = folder.File("wide.jpg");
    ASSERT_TRUE(WritePictureFile(path, Pattern(1999, 1400), 50));
    for (int read = 0; read < 2; ++read) {
        PictureSurface picture;
        ASSERT_TRUE(ReadPictureFile(path, picture));
        ASSERT_EQ(picture.Stride(), 6000u);
        for (int y = 0; y < picture.height; ++y) {
            uint8_t* row = picture.RowFromTop(y);
            ASSERT_EQ(row[5997] | row[5998] | row[5999], 0) << "read " << read << " row " << y;
            // The padding is made dirty on purpose before the picture is released. If the second
            // read gets the same buffer back, these bytes show up unless the reader clears them. A
            // row of 1999 pixels is 5997 bytes, so the last three of 6000 are padding.
            row[5997] = row[5998] = row[5999] = 0xFF;
        }
    }
}

TEST(PictureFileTest, BadInputIsRefusedAndLeavesThePictureAlone) {
    TempFolder folder;
    const std::string jpeg = JpegBytes(folder, Pattern(40, 30));
    // The scan marker ends the headers: cutting here leaves a file whose header is complete but
    // which holds no picture data.
    const size_t scanStart = jpeg.find("\xFF\xDA");
    ASSERT_NE(scanStart, std::string::npos);
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The frame header holds the height at +5 and the width at +7, big-endian.
    const auto withSize = [&](int width, int height) {
        std::string bytes = jpeg;
        bytes[frame + 5] = static_cast<char>(height >> 8);
        bytes[frame + 6] = static_cast<char>(height);
        bytes[frame + 7] = static_cast<char>(width >> 8);
        bytes[frame + 8] = static_cast<char>(width);
        return bytes;
    };
    // Two codes of length one leave no room for the longer codes the table goes on to
    // define; the library notices when decoding starts.
    std::string badCodes = jpeg;
    const size_t table = jpeg.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    // The table's sixteen counts, one for each code length, start at +5, so +5 counts codes of
    // length one and +7 those of length three. Taking two away at +7 keeps the total the same when
    // +5 held 0, so the segment's length still fits and the code lengths are what is wrong.
    badCodes[table + 5] = 2;
    badCodes[table + 7] = static_cast<char>(badCodes[table + 7] - 2);
    const char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0";
    // The literal contains zero bytes, so its length is given explicitly; one is taken off for the
    // terminator the compiler adds.
    const std::string png(pngStart, sizeof pngStart - 1);
    // Several cases carry enough data that nothing but the named fault can refuse them. The 8-bit
    // file has 1100 bytes, more than a palette of 1024 and three rows of 8, and the 32-bit file
    // has 100 where 60 would do. The short file lacks a single byte of its 48.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"empty.jpg", ""},
        {"header-cut.jpg", jpeg.substr(0, scanStart)},
        {"half-header.jpg", jpeg.substr(0, scanStart / 2)},
        {"no-size.jpg", withSize(0, 0)},
        {"over-limit.jpg", withSize(65000, 65000)},
        {"bad-codes.jpg", badCodes},
        {"png.jpg", png},
        {"short-header.bmp", BmpHeader(5, 3).substr(0, 40)},
        {"zero-width.bmp", BmpHeader(0, 3) + std::string(48, '\0')},
        {"zero-height.bmp", BmpHeader(5, 0)},
        {"negative-height.bmp", BmpHeader(5, -3) + std::string(48, '\0')},
        {"negative-width.bmp", BmpHeader(-5, 3) + std::string(48, '\0')},
        {"absurd.bmp", BmpHeader(100000, 100000) + std::string(1000, '\0')},
        {"over-limit.bmp", BmpHeader(20000, 20000)},
        {"short-rows.bmp", BmpHeader(5, 3) + std::string(47, '\0')},
        {"eight-bit.bmp", BmpHeader(5, 3, 8) + std::string(1100, '\0')},
        {"thirty-two-bit.bmp", BmpHeader(5, 3, 32) + std::string(100, '\0')},
        {"compressed.bmp", BmpHeader(5, 3, 24, 1) + std::string(48, '\0')},
        // Read by its content, as the JPEG it is, and refused as a damaged one.
        {"jpeg-header-inside.bmp", jpeg.substr(0, scanStart)},
    };
    const PictureSurface before = Pattern(2, 2);
    for (const auto& item : cases) {
        // Starting from a picture with known content shows that a refusal leaves it untouched,
        // where an empty one could not tell a cleared target from an untouched one.
        PictureSurface picture = before;
        EXPECT_FALSE(ReadPictureFile(folder.Write(item.name, item.content), picture)) << item.name;
        EXPECT_EQ(picture.width, 2) << item.name;
        EXPECT_EQ(picture.pixels, before.pixels) << item.name;
    }
    PictureSurface picture = before;
    EXPECT_FALSE(ReadPictureFile(folder.File("missing.jpg"), picture));
    EXPECT_EQ(picture.pixels, before.pixels);
}

TEST(PictureFileTest, DataThatEndsEarlyOrDoesNotDecodeIsRefused) {
    TempFolder folder;
    const std::string jpeg = JpegBytes(folder, Pattern(64, 48));
    const size_t scanStart = jpeg.find("\xFF\xDA");
    ASSERT_NE(scanStart, std::string::npos);
    // The two bytes after the marker are the big-endian length of the scan header, which counts
    // itself but not the marker. For three components it is 12, so the coded data begins 14 bytes
    // after scanStart.
    const size_t dataStart =
        scanStart + 2 + (uint8_t(jpeg[scanStart + 2]) << 8 | uint8_t(jpeg[scanStart + 3]));
    // A byte of 0xFF followed by anything but 0 is a marker in the middle of the data.
    size_t flip = dataStart + (jpeg.size() - dataStart) / 2;
    while (jpeg[flip + 1] == 0 || jpeg[flip] == '\xFF') ++flip;
    // The position found is neither an 0xFF, where writing 0xFF would change nothing, nor followed
    // by 0, because FF 00 stands for an ordinary data byte of 255.
    std::string flipped = jpeg;
    flipped[flip] = '\xFF';
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"header only", jpeg.substr(0, dataStart)},
        {"first rows of the scan", jpeg.substr(0, dataStart + 40)},
        {"half the scan", jpeg.substr(0, dataStart + (jpeg.size() - dataStart) / 2)},
        {"last rows missing", jpeg.substr(0, jpeg.size() - 12)},
        {"marker in the data", flipped},
        // Every row is there, but a second scan stands where the end marker belongs: only
        // the check of the data's end after the last row tells.
        {"second scan instead of the end",
         jpeg.substr(0, jpeg.size() - 2) + jpeg.substr(scanStart, dataStart - scanStart)},
    };
    const PictureSurface before = Pattern(2, 2);
    for (const auto& item : cases) {
        PictureSurface picture = before;
        EXPECT_FALSE(ReadPictureFile(folder.Write("damaged.jpg", item.content), picture))
            << item.name;
        EXPECT_EQ(picture.pixels, before.pixels) << item.name;
    }
}

TEST(PictureFileTest, HugeAnnouncedPicturesAreRefusedCheaply) {
    const struct {
        const char* coding;
        unsigned width, height;
    } cases[] = {
        {"baseline", 18000, 19000},     // above the pixel limit
        {"baseline", 15000, 16000},     // below it: the data ends at once
        {"progressive", 12000, 12000},  // every coefficient would be buffered
        {"arithmetic", 4000, 62966},    // above the limit
        // Arithmetic decoding goes on past the data's end marker with zeros and no warning:
        // the marker met before the last row of blocks shows that the data has run out.
        {"arithmetic", 2544, 62966},
        {"arithmetic cut short", 15000, 16000},
    };
    TempFolder folder;
    for (const auto& item : cases) {
        const std::string bytes = SizeBomb(item.coding, item.width, item.height);
        const std::string path = folder.Write("bomb.jpg", bytes);
        SCOPED_TRACE(std::string(item.coding) + " " + std::to_string(item.width) + "x" +
                     std::to_string(item.height) + ", " + std::to_string(bytes.size()) + " bytes");
        // Guards the premise of the test: the file itself is tiny, so memory use can only come
        // from the size it announces.
        EXPECT_LT(bytes.size(), 1000u);
        PictureSurface picture;
        EXPECT_FALSE(ReadPictureFile(path, picture));
        EXPECT_FALSE(ReadForSlot(path, 480, 360, picture));
        if (!kAddressSanitizer) {
            // A whole surface of 15000 x 16000 pixels would take 720,000,000 bytes, far above the
            // 100 MiB allowed. As resident memory is measured, space that is reserved but never
            // touched does not count.
            EXPECT_TRUE(RunsWithin(size_t{100} << 20, [&] {
                PictureSurface inChild;
                return !ReadPictureFile(path, inChild);
            }));
        }
    }
}

TEST(PictureFileTest, HugeAnnouncedPhotographsOfTheOtherFormatsAreRefusedCheaply) {
    const PictureSurface small = Pattern(16, 16);
    const struct {
        const char* name;
        std::string file;
    } kinds[] = {
        {"huge.png", PngPhoto(small, {})},
        {"huge.tif", TiffPhoto(small, {})},
        {"huge.heic", HeicPhoto(small, {})},
    };
    const struct {
        uint32_t width, height;
    } sizes[] = {
        {100000, 100000},  // beyond any camera
        {15000, 15000},    // within the pixel limit, but the data holds 16 rows
        {0xFFFFFFFF, 1},   // a side beyond any picture
        {0x4000001, 1},    // one row within the limits, of more bytes than the file could hold
    };
    TempFolder folder;
    for (const auto& kind : kinds) {
        // An empty file would be refused as well, so a format that could not be encoded would seem
        // to pass without having been tried.
        ASSERT_FALSE(kind.file.empty()) << kind.name;
        for (const auto& size : sizes) {
            const std::string bytes = ClaimingSize(kind.file, size.width, size.height);
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            // Makes sure the size fields were found and changed; otherwise the small picture would
            // still be intact.
            ASSERT_NE(bytes, kind.file);
            const std::string path = folder.Write(kind.name, bytes);
            PictureSurface picture;
            EXPECT_FALSE(ReadPictureFile(path, picture));
            EXPECT_FALSE(ReadForSlot(path, 480, 360, picture));
            if (!kAddressSanitizer) {
                EXPECT_TRUE(RunsWithin(size_t{100} << 20, [&] {
                    PictureSurface inChild;
                    return !ReadPictureFile(path, inChild);
                }));
            }
        }
    }
}

// Too short a start must give kUnknown rather than a guess: two bytes of a JPEG, four of a PNG, or
// an ftyp box without its brand. For ftyp files the brand at offset 8 decides, so heic, mif1 and
// avif are HEIF, crx is raw and isom is unknown.
TEST(PictureFileTest, FormatIsToldByTheFirstBytes) {
    // Starts with zero bytes inside are given an explicit length, since a plain literal would end
    // at the first zero. The ftyp literals are split after \x18 because a hex escape takes in
    // every hex digit that follows, and the f of ftyp is one.
    const struct {
        std::string start;
        PictureFormat format;
    } cases[] = {
        {"\xFF\xD8\xFF\xE0", PictureFormat::kJpeg},
        {"\xFF\xD8", PictureFormat::kUnknown},
        {"\x89PNG\r\n\x1A\n", PictureFormat::kPng},
        {"\x89PNG", PictureFormat::kUnknown},
        {std::string("II*\0\x08\0\0\0", 8), PictureFormat::kTiff},
        {std::string("MM\0*\0\0\0\x08", 8), PictureFormat::kTiff},
        {std::string("IIRO\x08\0\0\0", 8), PictureFormat::kRaw},
        {std::string("IIU\0\x08\0\0\0", 8), PictureFormat::kRaw},
        {"FUJIFILMCCD-RAW 0201", PictureFormat::kRaw},
        {std::string("\0\0\0\x18"
                     "ftypheic\0\0\0\0",
                     16),
         PictureFormat::kHeif},
        {std::string("\0\0\0\x18"
                     "ftypmif1\0\0\0\0",
                     16),
         PictureFormat::kHeif},
        {std::string("\0\0\0\x18"
                     "ftypavif\0\0\0\0",
                     16),
         PictureFormat::kHeif},
        {std::string("\0\0\0\x18"
                     "ftypcrx \0\0\0\0",
                     16),
         PictureFormat::kRaw},
        {std::string("\0\0\0\x18"
                     "ftypisom\0\0\0\0",
                     16),
         PictureFormat::kUnknown},
        {std::string("\0\0\0\x18"
                     "ftyp",
                     8),
         PictureFormat::kUnknown},
        {"BM6\0\0\0", PictureFormat::kBmp},
        {"<!DOCTYPE html>", PictureFormat::kUnknown},
        {"", PictureFormat::kUnknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOf(reinterpret_cast<const uint8_t*>(c.start.data()), c.start.size()),
                  c.format)
            << c.start;
    }
}

TEST(PictureFileTest, EveryCodingWithOrWithoutRestartMarkersDecodes) {
    const struct {
        const char* coding;
        int restartRows;
    } cases[] = {
        {"huffman", 0},    {"huffman", 1},    {"arithmetic", 0},
        {"arithmetic", 1}, {"arithmetic", 2}, {"progressive arithmetic", 1},
    };
    TempFolder folder;
    const PictureSurface expected = Pattern(64, 48);
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.coding) + ", restart every " +
                     std::to_string(item.restartRows) + " rows of blocks");
        const std::string path =
            folder.Write("coded.jpg", CodedJpeg(item.coding, item.restartRows));
        PictureSurface picture;
        ASSERT_TRUE(ReadPictureFile(path, picture));
        EXPECT_EQ(std::tie(picture.width, picture.height), std::make_tuple(64, 48));
        // The last rows decode from the data, not as zeros.
        const uint8_t* last = PixelAt(picture, 63, 47);
        // The expected bytes are 221, 228 and 235: 189 * 7 + 47 * 31 + 1 is 2781, which leaves 221
        // modulo 256. They lie so far above zero that a tolerance of 40 for the lossy coding still
        // tells decoded data from zeros.
        const uint8_t* wanted = PixelAt(expected, 63, 47);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(last[i], wanted[i], 40) << i;
        // A part below the top rows is reached by skipping rows.
        EXPECT_TRUE(ReadForSlot(path, 8, 2, picture));
    }
}

TEST(PictureFileTest, BmpRowsAreCheckedAgainstTheFileBeforeTheyAreAllocated) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer reserves more address space than any limit allows";
    }
    TempFolder folder;
    // Just under the size limit, in a file that holds only the header and one row.
    const std::string path =
        folder.Write("promise.bmp", BmpHeader(18000, 19000) + std::string(54000, '\0'));
    // The header promises 54000 * 19000 = 1,026,000,000 bytes of rows, while the child may map 256
    // MiB more. Allocating the rows before comparing them with the file's length would fail and
    // end the child.
    ASSERT_TRUE(RunsInAddressSpace(size_t{256} << 20, [&] {
        PictureSurface picture;
        return !ReadPictureFile(path, picture);
    }));
    // The limit itself lets a picture that the file does hold be read.
    ASSERT_TRUE(WritePictureFile(folder.File("small.bmp"), Pattern(50, 40), 30));
    EXPECT_TRUE(RunsInAddressSpace(size_t{256} << 20, [&] {
        PictureSurface picture;
        return ReadPictureFile(folder.File("small.bmp"), picture);
    }));
}

TEST(PictureFileTest, HarmlessWarningsStillDecode) {
    TempFolder folder;
    const std::string jpeg = JpegBytes(folder, Pattern(64, 48));
    const size_t tables = jpeg.find("\xFF\xDB");
    ASSERT_NE(tables, std::string::npos);
    // The marker's length of 6 covers its own two bytes and the four of "mine". The explicit 8 is
    // needed because the length field contains a zero byte.
    const std::string unknownMarker("\xFF\xE9\x00\x06mine", 8);
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"stray bytes before a marker", jpeg.substr(0, tables) + "xyz" + jpeg.substr(tables)},
        {"unknown marker", jpeg.substr(0, tables) + unknownMarker + jpeg.substr(tables)},
        {"bytes after the end", jpeg + "trailing"},
    };
    // These are the counterpart to the damaged files above: the oddities lie outside the coded
    // data, so the reader must not refuse a file merely because the library remarks on something.
    for (const auto& item : cases) {
        PictureSurface picture;
        ASSERT_TRUE(ReadPictureFile(folder.Write("warned.jpg", item.content), picture))
            << item.name;
        EXPECT_EQ(std::tie(picture.width, picture.height), std::make_tuple(64, 48)) << item.name;
    }
}

TEST(PictureFileTest, FailedWriteLeavesTheEarlierFile) {
    TempFolder folder;
    const std::string locked = folder.File("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    for (const char* name : {"/old.jpg", "/old.bmp"}) {
        const std::string path = locked + name;
        // The previous round left the folder locked, so it is opened again before the next earlier
        // file can be placed in it.
        ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
        folder.Write(std::string("locked") + name, "earlier");
        // Without write permission on the folder no file can be created or renamed in it. The
        // parent folder is opened to 0755 below so that the unprivileged process can reach this
        // one; root would ignore the permissions altogether.
        ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        EXPECT_FALSE(RunUnprivileged([&] { return WritePictureFile(path, Pattern(8, 8), 30); }))
            << name;
        EXPECT_EQ(folder.Read(std::string("locked") + name), "earlier") << name;
    }
    // Gives the write permission back so that the files inside can be removed afterwards.
    chmod(locked.c_str(), 0755);
}

TEST(PictureFileTest, PartReadDecodesNoMoreThanThePartNeeds) {
    TempFolder folder;
    ASSERT_TRUE(WritePictureFile(folder.File("big.jpg"), Pattern(400, 300), 60));
    ASSERT_TRUE(WritePictureFile(folder.File("big.bmp"), Pattern(400, 300), 60));
    // The scaled sizes are the full ones times a number of eighths, rounded up: 300 / 8 = 37.5
    // becomes 38. The chosen scale is the smallest at which the part still covers the drawn size.
    // For the part of 150 x 90 drawn at 70 x 40, 3/8 gives about 56 x 34, too small, and 4/8 gives
    // 75 x 45. The BMP stays at full size.
    const struct {
        const char* name;
        PictureRect part;
        int drawnWidth, drawnHeight;
        int scaledWidth, scaledHeight;  // the whole picture at the chosen scale
    } cases[] = {
        {"big.jpg", {0, 0, 400, 300}, 60, 40, 100, 75},     // 2/8: 1/8 gives 50 x 37
        {"big.jpg", {0, 0, 400, 300}, 50, 37, 50, 38},      // 1/8 just covers it
        {"big.jpg", {0, 0, 400, 300}, 300, 200, 300, 225},  // 6/8
        {"big.jpg", {0, 0, 400, 300}, 0, 0, 400, 300},      // full size
        {"big.jpg", {100, 0, 200, 300}, 20, 30, 50, 38},    // columns left out
        {"big.jpg", {0, 100, 400, 100}, 50, 12, 50, 38},    // rows left out
        {"big.jpg", {123, 77, 150, 90}, 70, 40, 200, 150},  // both, at 4/8
        {"big.bmp", {100, 0, 200, 300}, 20, 30, 400, 300},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(std::string(item.name) + " " + std::to_string(item.part.left) + "," +
                     std::to_string(item.part.top) + " drawn " + std::to_string(item.drawnWidth));
        const auto choose = [&](int width, int height) {
            EXPECT_EQ(std::tie(width, height), std::make_tuple(400, 300));
            return WantedPart{item.part, item.drawnWidth, item.drawnHeight};
        };
        PictureSurface picture;
        PictureRect part;
        int fullWidth = 0;
        int fullHeight = 0;
        ASSERT_TRUE(
            ReadPicturePart(folder.File(item.name), choose, picture, part, fullWidth, fullHeight));
        EXPECT_EQ(std::tie(fullWidth, fullHeight), std::make_tuple(400, 300));
        EXPECT_GE(part.width, item.drawnWidth);
        EXPECT_GE(part.height, item.drawnHeight);
        // The decoded picture may hold extra columns on either side of the part, but its last row
        // must be the part's last row, so no rows below the part are kept.
        ASSERT_LE(part.left + part.width, picture.width);
        ASSERT_EQ(part.top + part.height, picture.height);
        EXPECT_LE(picture.width, item.scaledWidth);
        // When a JPEG's part leaves out columns, the result must be strictly narrower than the
        // whole picture at that scale. The BMP is exempt and may keep its full width.
        if (IsJpegName(item.name) && item.part.width < 400) {
            EXPECT_LT(picture.width, item.scaledWidth);
        }

        // The same pixels as the whole picture decoded at that scale.
        const int eighths = item.scaledWidth * 8 / 400;
        const auto wholeAtScale = [&](int width, int height) {
            return WantedPart{{0, 0, width, height}, width * eighths / 8, height * eighths / 8};
        };
        PictureSurface whole;
        PictureRect wholePart;
        ASSERT_TRUE(ReadPicturePart(folder.File(item.name), wholeAtScale, whole, wholePart,
                                    fullWidth, fullHeight));
        ASSERT_EQ(std::tie(whole.width, whole.height),
                  std::tie(item.scaledWidth, item.scaledHeight));
        const PictureRect expected =
            ScaleRect(item.part, 400, 300, item.scaledWidth, item.scaledHeight);
        // Only the sizes are compared, because part is placed within the cropped picture and
        // expected within the whole one. The row comparison below therefore uses each rectangle's
        // own offsets.
        ASSERT_EQ(std::tie(part.width, part.height), std::tie(expected.width, expected.height));
        for (int y = 0; y < part.height; ++y) {
            ASSERT_EQ(std::memcmp(picture.RowFromTop(part.top + y) + part.left * 3,
                                  whole.RowFromTop(expected.top + y) + expected.left * 3,
                                  static_cast<size_t>(part.width) * 3),
                      0)
                << "row " << y;
        }
    }
}

TEST(PictureFileTest, PartOutsideThePictureIsRefused) {
    TempFolder folder;
    ASSERT_TRUE(WritePictureFile(folder.File("p.jpg"), Pattern(40, 30), 60));
    ASSERT_TRUE(WritePictureFile(folder.File("p.bmp"), Pattern(40, 30), 60));
    // One side at a time is wrong: a column too wide, a left edge of -1, rows reaching 25 + 10 =
    // 35 of 30, and an empty width.
    for (const PictureRect outside : {PictureRect{0, 0, 41, 30}, PictureRect{-1, 0, 10, 10},
                                      PictureRect{5, 25, 10, 10}, PictureRect{0, 0, 0, 30}}) {
        for (const char* name : {"p.jpg", "p.bmp"}) {
            PictureSurface picture;
            PictureRect part;
            int fullWidth = 0;
            int fullHeight = 0;
            EXPECT_FALSE(ReadPicturePart(
                folder.File(name),
                [&](int, int) {
                    // The chooser ignores the size it is given and returns the bad rectangle as it
                    // stands, so the check has to happen in the reader, after the choice.
                    return WantedPart{outside, 10, 10};
                },
                picture, part, fullWidth, fullHeight))
                << name << " " << outside.left << "," << outside.top;
            // The picture starts empty and must still be empty, so a caller cannot mistake a
            // refused part for a decoded one.
            EXPECT_FALSE(picture.HoldsPicture());
        }
    }
}
