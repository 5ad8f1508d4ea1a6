// The JPEG reader on arbitrary bytes, at full size and at a reduced target size.
#include <cstdint>

#include "fuzz_support.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"

namespace {

// A targetWidth of 0 asks for full size by passing an empty PartChooser; otherwise the chooser
// wants the whole picture drawn at the target size.
void CheckRead(std::string_view bytes, int targetWidth, int targetHeight) {
    PictureSurface picture;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    // The whole picture, at full size or drawn at the target size.
    const PartChooser choose = [&](int width, int height) {
        return WantedPart{{0, 0, width, height}, targetWidth, targetHeight};
    };
    const FileHandle file = MemoryFile(bytes);
    if (!file || !ReadJpegFile(file.get(), targetWidth == 0 ? PartChooser() : choose, picture, part,
                               fullWidth, fullHeight)) {
        // Refusal is a normal outcome for arbitrary bytes, but it must not leave a half-read
        // picture behind.
        Expect(!picture.HoldsPicture(), "a refused picture leaves the surface untouched");
        return;
    }
    Expect(picture.width > 0 && picture.height > 0, "a read picture has a size");
    Expect(picture.width <= fullWidth && picture.height <= fullHeight,
           "the picture is never larger than the file says");
    // At least, not exactly, stride times height, so a larger buffer passes.
    Expect(picture.pixels.size() >= picture.Stride() * picture.height, "rows are all there");
    Expect(picture.pixels.size() <= kMaxPictureBytes, "the size limit holds");
    // Only the full-size read must match the file's dimensions; a reduced one may decode fewer
    // pixels.
    if (targetWidth == 0) {
        Expect(picture.width == fullWidth && picture.height == fullHeight, "full size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = AsText(data, size);
    if (AnnouncesLargeJpeg(bytes)) return 0;
    CheckRead(bytes, 0, 0);
    // The same bytes again, to take the path with a chooser.
    CheckRead(bytes, 16, 16);
    return 0;
}
