/*
 * Checks IsCompleteJpeg on a stream whose APP1 segment holds another whole JPEG. A search for the
 * first end marker would stop inside that segment, so the segments have to be stepped over by
 * their lengths. Bytes after the real end do no harm, while a stream without its own end marker is
 * incomplete.
 */
#include "picture/jpeg_complete.h"

#include <gtest/gtest.h>

#include <string>

#include "picture/picture_file.h"
#include "support/temp_folder.h"

namespace {

// A real JPEG stream with an APP1 segment that holds a whole small JPEG of its own, as an
// embedded thumbnail does, so that its end marker comes long before the file's.
std::string JpegWithThumbnail() {
    const TempFolder folder;
    PictureSurface picture;
    picture.Create(40, 30, 0x336699);
    EXPECT_TRUE(WritePictureFile(folder.File("a.jpg"), picture, 80));
    const std::string plain = folder.Read("a.jpg");
    const std::string thumbnail = plain;
    // The segment length counts its own two bytes but not the marker, is stored big-endian and
    // cannot exceed 65535, so the embedded picture has to stay small.
    const size_t length = thumbnail.size() + 2;
    std::string app1 = "\xFF\xE1";
    app1 += static_cast<char>(length >> 8);
    app1 += static_cast<char>(length & 0xFF);
    app1 += thumbnail;
    // The segment goes directly after the two-byte start marker, ahead of the other segments.
    return plain.substr(0, 2) + app1 + plain.substr(2);
}

TEST(JpegCompleteTest, WholeStreamsAreCompleteAndCutOrForeignOnesAreNot) {
    const std::string jpeg = JpegWithThumbnail();
    const size_t thumbnailEnd = 2 + 4 + (jpeg.size() - 6) / 2;
    struct Case {
        std::string name;
        std::string bytes;
        bool complete;
    };
    for (const Case& c : {
             Case{"whole", jpeg, true},
             Case{"with bytes after the end", jpeg + "trailing data", true},
             Case{"cut before the end marker", jpeg.substr(0, jpeg.size() - 2), false},
             Case{"cut in the compressed data", jpeg.substr(0, jpeg.size() - 60), false},
             Case{"cut right after the thumbnail", jpeg.substr(0, thumbnailEnd), false},
             Case{"cut in a segment", jpeg.substr(0, 20), false},
             Case{"only the start marker", "\xFF\xD8", false},
             Case{"empty", "", false},
             Case{"not a JPEG", "BM and then some bitmap bytes", false},
         }) {
        EXPECT_EQ(IsCompleteJpeg(c.bytes), c.complete) << c.name;
    }
}

}  // namespace
