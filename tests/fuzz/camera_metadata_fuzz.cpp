// The metadata of camera files on arbitrary bytes: the EXIF orientation reader, the colour
// conversion from an ICC profile, and both as the markers of a small RGB JPEG, read whole
// and for a reduced part, and the profile as that of a CMYK JPEG.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "picture/colour_profile.h"
#include "picture/jpeg_file.h"
#include "picture/orientation.h"
#include "picture/picture_file.h"
#include "support/camera_photos.h"

namespace {

// A marker holds at most 65533 bytes: longer inputs are cut.
constexpr size_t kMarkerBytes = 65000;

void CheckRead(const std::string& jpeg, bool reduced) {
    PictureSurface picture;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    const PartChooser choose = [](int width, int height) {
        return WantedPart{{width / 4, height / 4, width / 2, height / 2}, 3, 2};
    };
    const FileHandle file = MemoryFile(jpeg);
    const bool read = file && ReadJpegFile(file.get(), reduced ? choose : PartChooser(), picture,
                                           part, fullWidth, fullHeight);
    Expect(read, "metadata never refuses a photograph");
    Expect((fullWidth == 24 && fullHeight == 16) || (fullWidth == 16 && fullHeight == 24),
           "the upright picture is the stored one, turned or not");
    Expect(part.left >= 0 && part.top >= 0 && part.left + part.width <= picture.width &&
               part.top + part.height <= picture.height,
           "the part lies inside what was decoded");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int orientation = ExifOrientation(data, size);
    Expect(orientation >= 1 && orientation <= 8, "an orientation is one of the eight");

    PictureSurface picture;
    picture.Create(8, 4, 0x3070B0);
    ConvertToSrgb(data, size, picture);
    Expect(picture.width == 8 && picture.height == 4 && picture.pixels.size() >= 4 * 24,
           "a conversion keeps the picture's size");

    PictureSurface stored;
    stored.Create(24, 16, 0x808080);
    const std::string_view bytes = AsText(data, size);
    const std::string exif =
        std::string("Exif\0\0", 6) + std::string(bytes.substr(0, kMarkerBytes));
    const std::string profile(bytes.substr(0, 4 * kMarkerBytes));
    const std::string jpeg = CameraJpeg(stored, {exif, profile, false}, 75);
    CheckRead(jpeg, false);
    CheckRead(jpeg, true);
    // The same profile for a CMYK file's inks.
    const std::vector<uint8_t> inks(24 * 16 * 4, 0x60);
    CheckRead(CmykJpeg(inks, 24, 16, false, profile), true);
    return 0;
}
