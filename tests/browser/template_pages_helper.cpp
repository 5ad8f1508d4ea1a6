// Makes a page with 5 pictures from each shipped template named on the command line, in the
// way the New command does, and loads it, which writes its working page. Prints one line
// "page <working page> <page> <slot count>" for each; after a line on standard input it
// replaces every slot picture by a photograph-like picture and prints "photographs".
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "page/file_url.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "workspace/workspace.h"

namespace {

constexpr int kPictures = 5;

// A sky over a meadow, different for every slot.
PictureSurface Photograph(int width, int height, int slot) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = picture.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            const bool sky = y < height / 2 + (x * slot) % (height / 6 + 1);
            const int shade = 255 * y / height;
            row[x * 3 + 0] = static_cast<uint8_t>(sky ? 230 - shade / 3 : 40 + slot * 20);
            row[x * 3 + 1] = static_cast<uint8_t>(sky ? 180 - shade / 4 : 150 - shade / 4);
            row[x * 3 + 2] = static_cast<uint8_t>(sky ? 90 + slot * 25 : 60 + slot * 15);
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: " << argv[0] << " <output folder> <template folder> <template>...\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string templates = argv[2];
    mkdir(folder.c_str(), 0755);
    setenv("VEXTRONA_HOME", folder.c_str(), 1);

    std::vector<std::unique_ptr<Workspace>> pages;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        const std::string site = folder + "/" + name;
        const std::string temp = site + "/temp";
        mkdir(site.c_str(), 0755);
        mkdir(temp.c_str(), 0755);
        auto ws = std::make_unique<Workspace>(Ports{});
        ws->folders.TempFolder = temp;
        ws->InitPictureSurfaces();
        ws->PrepareBrowser();
        ws->browser.UpdateBrowser = 0;
        ws->newPage.TemplatePath = templates + "/" + name + ".htm";
        const std::string page = site + "/shop_" + name + ".htm";
        std::string pattern;
        if (!ws->WriteTemplatePage(page, pattern, kPictures)) return 1;
        if (!ws->MakePlaceholders(PageFolder(page) + FormatText(pattern, {1LL}), kPictures, 480,
                                  360)) {
            return 1;
        }
        if (!ws->LoadPage(page, false)) return 1;
        std::cout << "page " << ws->openPage.WorkingPagePath << ' ' << page << ' '
                  << ws->openPage.SlotCount << std::endl;
        pages.push_back(std::move(ws));
    }

    std::string line;
    if (!std::getline(std::cin, line)) return 0;
    for (const auto& ws : pages) {
        for (int slot = 0; slot < ws->openPage.SlotCount; ++slot) {
            PictureSurface placeholder;
            if (!ReadPictureFile(ws->openPage.SlotPaths[slot], placeholder)) return 1;
            const PictureSurface photo =
                Photograph(placeholder.width, placeholder.height, slot + 1);
            if (!WritePictureFile(ws->openPage.SlotPaths[slot], photo, 90)) return 1;
        }
    }
    std::cout << "photographs" << std::endl;
    return 0;
}
