// Writes a sample page with its slot pictures into the folder named by the argument and
// loads it, which writes the working page; then answers the commands read from standard input
// ("shown" when done):
//   show <slot>            the browser preview with <slot> current
//   import <slot> <photo>  photograph <photo> (0 or 1, see kPhotoColours) imported into <slot>
//   starts                 how many browsers the program has started so far
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "ports/shell.h"
#include "workspace/workspace.h"

namespace {

constexpr int kSlots = 4;
constexpr uint32_t kColours[kSlots] = {0x000000C0, 0x0000C000, 0x00C00000, 0x0000C0C0};
// Photographs to import, as 0x00BBGGRR: blue, then yellow.
constexpr uint32_t kPhotoColours[] = {0x00FF0000, 0x0000FFFF};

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

// The test's own browser plays the one the program starts: it is running from the first
// start on and follows the page, as Chromium and Firefox do.
class TestBrowserShell : public Shell {
  public:
    std::string FindHtmlProgram(std::string_view) override { return "test-browser"; }
    bool StartBrowser(const std::string&, const std::string&, const std::string&) override {
        ++starts;
        return true;
    }
    void CloseBrowser() override {}
    bool BrowserRecorded() const override { return starts > 0; }
    bool BrowserRunning() override { return starts > 0; }
    bool FollowsPage(const std::string&) const override { return true; }
    bool InternetExplorerRunning() const override { return false; }
    bool OpenDocument(const std::string&) override { return false; }

    int starts = 0;
};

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
    std::string photos[std::size(kPhotoColours)];
    for (size_t photo = 0; photo < std::size(kPhotoColours); ++photo) {
        PictureSurface picture;
        picture.Create(640, 480, kPhotoColours[photo]);
        photos[photo] = folder + "/photo" + std::to_string(photo) + ".jpg";
        if (!WritePictureFile(photos[photo], picture, 90)) return 1;
    }
    std::ofstream(site + "/index.htm", std::ios::binary) << SamplePage();

    TestBrowserShell shell;
    Workspace ws{Ports{.shell = &shell}};
    ws.folders.TempFolder = temp;
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    // Mode 0 while loading keeps the refresh line at 0000 for the first look.
    ws.browser.UpdateBrowser = 0;
    if (!ws.LoadPage(site + "/index.htm", false) || ws.openPage.SlotCount != kSlots) return 1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (ws.openPage.SlotPaths[slot] != site + "/" + kSlotFiles[slot].file) return 1;
    }
    ws.browser.UpdateBrowser = 1;
    std::cout << "ready " << ws.openPage.WorkingPagePath << std::endl;

    std::string command;
    while (std::cin >> command) {
        if (command == "starts") {
            std::cout << shell.starts << std::endl;
            continue;
        }
        int slot = 0;
        std::cin >> slot;
        ws.openPage.CurrentSlot = slot - 1;
        if (command == "import") {
            size_t photo = 0;
            std::cin >> photo;
            ws.LoadSlotPicture();
            if (photo >= std::size(photos) || !ws.ImportSlotPicture(photos[photo], false)) return 1;
        } else {
            ws.ShowPageInBrowser();
        }
        std::cout << "shown" << std::endl;
    }
    return 0;
}
