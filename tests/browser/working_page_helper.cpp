// Writes a sample page with its slot pictures and the working page made from it into the
// folder named by the argument, then answers each slot number read from standard input
// with the browser preview's number update ("shown" when done).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "page/file_url.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "workspace/workspace.h"

namespace {

constexpr int kSlots = 4;
constexpr uint32_t kColours[kSlots] = {0x000000C0, 0x0000C000, 0x00C00000, 0x0000C0C0};

std::string SlotName(int slot) {
    return "img/slot" + std::to_string(slot) + ".jpg";
}

std::string ImageTag(const std::string& source) {
    return "<IMG SRC=" + source + " width=\"320\" height=\"240\">";
}

// The sample page as a user would write it: LF line ends, relative picture names.
std::string SamplePage() {
    std::string page = "<html>\n<head>\n<title>Vextrona sample</title>\n</head>\n<body>\n";
    for (int slot = 1; slot <= kSlots; ++slot) {
        page += "<p>" + ImageTag("\"" + SlotName(slot) + "\"") + "</p>\n";
    }
    return page + "<div style=\"height:2000px\"></div>\n</body>\n</html>\n";
}

// The working page of the sample page, as loading the page writes it.
void WriteWorkingPage(Workspace& ws, const std::string& site) {
    const std::string refreshLine = "<meta http-equiv=\"refresh\" content=1;URL=#VEXTRONA_0000>";
    std::string page = "<html>\r\n<head>\r\n<title>Vextrona sample</title>\r\n";
    page += refreshLine + "\r\n";
    ws.RefreshNumberOffset = static_cast<int>(page.size()) - 7;
    page += "</head>\r\n<body>\r\n";
    for (int slot = 1; slot <= kSlots; ++slot) {
        const std::string path = site + "/" + SlotName(slot);
        char anchor[32];
        std::snprintf(anchor, sizeof anchor, "<A NAME=\"VEXTRONA_%04d\">", slot);
        page += "<p>" + std::string(anchor) + ImageTag("\"" + FileUrl(path) + "\"") + "</p>\r\n";
    }
    page += "<div style=\"height:2000px\"></div>\r\n</body>\r\n</html>\r\n";
    std::ofstream(ws.WorkingPagePath, std::ios::binary) << page;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string site = folder + "/site";
    const std::string temp = folder + "/temp";
    for (const std::string& made : {site, site + "/img", temp}) mkdir(made.c_str(), 0755);
    setenv("VEXTRONA_HOME", folder.c_str(), 1);

    for (int slot = 1; slot <= kSlots; ++slot) {
        PictureSurface picture;
        picture.Create(320, 240, kColours[slot - 1]);
        if (!WritePictureFile(site + "/" + SlotName(slot), picture, 90)) return 1;
    }
    std::ofstream(site + "/index.htm", std::ios::binary) << SamplePage();

    Workspace ws{Ports{}};
    ws.TempFolder = temp;
    ws.PrepareBrowser();
    WriteWorkingPage(ws, site);
    std::cout << "ready " << ws.WorkingPagePath << std::endl;

    int slot = 0;
    while (std::cin >> slot) {
        ws.CurrentSlot = slot - 1;
        ws.ShowPageInBrowser();
        std::cout << "shown" << std::endl;
    }
    return 0;
}
