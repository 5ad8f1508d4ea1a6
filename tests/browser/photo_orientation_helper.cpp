// Writes, into the folder named on the command line, a page whose one slot is a white
// 480 x 360 picture (site/page.htm, site/slot.jpg) and a portrait photograph stored as a
// camera held upright stores it: landscape pixels with EXIF orientation 6 (photo.jpg).
// Prints the upright photograph's quadrant colours, top-left, top-right, bottom-left,
// bottom-right, as a JSON array of [red, green, blue].
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "picture/picture_file.h"
#include "support/camera_photos.h"

namespace {

constexpr uint32_t kQuadrantColours[4] = {0x002040D0, 0x0040B040, 0x00C04030, 0x0030D0E0};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder / "site");
    std::ofstream(folder / "site" / "page.htm")
        << "<html><body style=\"margin:0\"><img id=\"slot\" src=\"slot.jpg\"></body></html>\n";
    PictureSurface white;
    white.Create(480, 360, kWhite);
    if (!WritePictureFile((folder / "site" / "slot.jpg").string(), white, 90)) return 1;
    const PictureSurface upright = Quadrants(600, 800, kQuadrantColours);
    std::ofstream(folder / "photo.jpg", std::ios::binary)
        << CameraJpeg(StoredAs(upright, 6), {OrientationExif(6), "", false});
    std::cout << "[";
    for (int i = 0; i < 4; ++i) {
        const uint32_t c = kQuadrantColours[i];
        std::cout << (i ? "," : "") << "[" << (c & 0xFF) << "," << (c >> 8 & 0xFF) << ","
                  << (c >> 16 & 0xFF) << "]";
    }
    std::cout << "]\n";
    return 0;
}
