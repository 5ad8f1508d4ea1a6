// Writes a sample page with its slot pictures into the folder named by the argument and
// loads it, which writes the working page; then answers each slot number read from standard input
// with the browser preview's number update ("shown" when done).
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "workspace/workspace.h"

namespace {

constexpr int kSlots = 4;
constexpr uint32_t kColours[kSlots] = {0x000000C0, 0x0000C000, 0x00C00000, 0x0000C0C0};

// The file of each slot, and how the page refers to it: a name with a space and one given
// as escapes.
struct SlotFile {
    const char* file;
    const char* reference;
};
constexpr SlotFile kSlotFiles[kSlots] = {
    {"img/slot1.jpg", "img/slot1.jpg"},
    {"img/slot2.jpg", "img/slot2.jpg"},
    {"img/写 真.jpg", "img/写 真.jpg"},
    {"img/写.jpg", "img/%E5%86%99.jpg"},
};

// The sample page as a user would write it: LF line ends, relative picture names.
std::string SamplePage() {
    std::string page = "<html>\n<head>\n<title>Vextrona sample</title>\n</head>\n<body>\n";
    for (const SlotFile& slot : kSlotFiles) {
        page += "<p><IMG SRC=\"" + std::string(slot.reference) +
                "\" width=\"320\" height=\"240\"></p>\n";
    }
    return page + "<div style=\"height:2000px\"></div>\n</body>\n</html>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    // A folder name with the characters a file URL must escape.
    const std::string site = folder + "/my #1 site";
    const std::string temp = folder + "/temp";
    for (const std::string& made : {site, site + "/img", temp}) mkdir(made.c_str(), 0755);
    setenv("VEXTRONA_HOME", folder.c_str(), 1);

    for (int slot = 1; slot <= kSlots; ++slot) {
        PictureSurface picture;
        picture.Create(320, 240, kColours[slot - 1]);
        if (!WritePictureFile(site + "/" + kSlotFiles[slot - 1].file, picture, 90)) return 1;
    }
    std::ofstream(site + "/index.htm", std::ios::binary) << SamplePage();

    // No shell: the test's own browser plays the one the program would start.
    Workspace ws{Ports{}};
    ws.TempFolder = temp;
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    // Mode 0 while loading keeps the refresh line at 0000 for the first look.
    ws.UpdateBrowser = 0;
    if (!ws.LoadPage(site + "/index.htm", false) || ws.SlotCount != kSlots) return 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (ws.SlotPaths[slot] != site + "/" + kSlotFiles[slot].file) return 1;
    }
    ws.UpdateBrowser = 1;
    std::cout << "ready " << ws.WorkingPagePath << std::endl;

    int slot = 0;
    while (std::cin >> slot) {
        ws.CurrentSlot = slot - 1;
        ws.ShowPageInBrowser();
        std::cout << "shown" << std::endl;
    }
    return 0;
}
