// The BMP reader on arbitrary bytes.
#include <cstdint>

#include "fuzz_support.h"
#include "picture/bmp_file.h"
#include "picture/picture_file.h"

// Refusing the input is a normal outcome and returns 0; only a broken expectation aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FileHandle file = MemoryFile(AsText(data, size));
    PictureSurface picture;
    if (!ReadBmpFile(file.get(), picture)) {
        Expect(!picture.HoldsPicture(), "a refused picture leaves the surface untouched");
        return 0;
    }
    Expect(picture.width > 0 && picture.height > 0, "a read picture has a size");
    Expect(picture.pixels.size() >= picture.Stride() * picture.height, "rows are all there");
    Expect(picture.pixels.size() <= kMaxPictureBytes, "the size limit holds");
    // A header cannot claim more than the input holds: 1000 by 1000 pixels in a 100-byte file must
    // be refused.
    Expect(picture.Stride() * picture.height <= size, "every row came from the file");
    return 0;
}
