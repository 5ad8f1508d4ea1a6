// ReadPicturePart on a file of arbitrary bytes, named as a JPEG or a BMP file, with an
// arbitrary wanted part and drawn size; or as the import reads a photograph, with the
// filter's room and the part left as stored, then scaled upright onto the drawn size.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>

#include "fuzz_support.h"
#include "picture/orientation.h"
#include "picture/photograph_scale.h"
#include "picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The Consume calls below share out the input in their order, and the file gets what is left.
    // Changing the order or a range changes what a saved input means.
    FuzzedDataProvider input(data, size);
    const bool jpeg = input.ConsumeBool();
    const int targetWidth = input.ConsumeIntegralInRange(-2, 7000);
    const int targetHeight = input.ConsumeIntegralInRange(-2, 7000);
    // A corner may lie outside the picture: a width of 100 with a left of 600 asks for a part -500
    // wide, and a left of -2 for one 102 wide.
    const int left = input.ConsumeIntegralInRange(-2, 600);
    const int top = input.ConsumeIntegralInRange(-2, 600);
    const bool wholeWidth = input.ConsumeBool();
    const bool forSlot = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    if (jpeg && AnnouncesLargeJpeg(bytes)) return 0;
    const std::string path = JoinPath(ScratchFolder(), jpeg ? "photo.JPG" : "photo.bmp");
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // ReadPicturePart opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    PictureSurface picture;
    int fullWidth = -1;
    int fullHeight = -1;
    PictureRect part;
    const PartChooser choose = [&](int width, int height) {
        const PictureRect wanted = wholeWidth ? PictureRect{0, top, width, height - top}
                                              : PictureRect{left, top, width - left, height - top};
        return WantedPart{wanted, targetWidth, targetHeight, forSlot ? kScaleRoom : 1};
    };
    // Keeps this value when the reader gets a null pointer below instead of a place for the
    // orientation.
    int orientation = kUpright;
    if (!ReadPicturePart(path, choose, picture, part, fullWidth, fullHeight, PictureKind::kByName,
                         forSlot ? &orientation : nullptr)) {
        Expect(!picture.HoldsPicture(), "a refused picture leaves the surface untouched");
        return 0;
    }
    Expect(picture.width > 0 && picture.height > 0, "a read picture has a size");
    const bool turned = SwapsSides(orientation);
    // With an orientation reported, the pixels are as stored but the full size is upright. A
    // photograph stored 640 by 480 that needs a quarter turn has the full size 480 by 640, so its
    // width of 640 is held against fullHeight.
    Expect(picture.width <= (turned ? fullHeight : fullWidth) &&
               picture.height <= (turned ? fullWidth : fullHeight),
           "the picture is never larger than the file says");
    Expect(picture.pixels.size() >= picture.Stride() * picture.height, "rows are all there");
    Expect(part.left >= 0 && part.top >= 0 && part.left + part.width <= picture.width &&
               part.top + part.height <= picture.height,
           "the wanted part lies in what was decoded");
    // Drawn sizes from -2 to 0 give no slot to scale onto, and those above 512 end with the checks
    // of the read.
    if (forSlot && targetWidth > 0 && targetHeight > 0 && targetWidth <= 512 &&
        targetHeight <= 512) {
        PictureSurface slot;
        slot.Create(targetWidth, targetHeight, kWhite);
        ScalePhotographUpright(picture, part, orientation, slot);
        Expect(slot.width == targetWidth && slot.height == targetHeight,
               "the slot keeps its upright size");
    }
    return 0;
}
