// Writes a shop page in the shape a CMS writes it into the folder named by the argument: a
// linked style sheet and script with version queries, a grid of pictures with srcset in four
// widths, a <picture> with sources, backgrounds in a style element, a style attribute and the
// style sheet, unquoted values, and markup in a comment, a template, a script and a noscript.
// Loads it, which writes the working page, and prints "ready <working page> <page> <slots>".
// On "shoot" it imports a photograph into every slot and prints "shot".
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "workspace/workspace.h"

namespace {

// Each picture file of the site and its size; every one a colour of its own (0x00BBGGRR).
struct SiteFile {
    const char* name;
    int width;
    int height;
};
constexpr SiteFile kFiles[] = {
    {"img/hero.jpg", 1600, 400},  {"img/p1-300.jpg", 300, 200},   {"img/p1-600.jpg", 600, 400},
    {"img/p1-900.jpg", 900, 600}, {"img/p1-1200.jpg", 1200, 800}, {"img/p2-300.jpg", 300, 200},
    {"img/p2-600.jpg", 600, 400}, {"img/p2-900.jpg", 900, 600},   {"img/p2-1200.jpg", 1200, 800},
    {"img/p3.jpg", 640, 480},     {"img/p4-600.jpg", 600, 400},   {"img/p4-1200.jpg", 1200, 800},
    {"img/tile.jpg", 400, 300},   {"img/banner.jpg", 800, 200},
};

uint32_t ColourOf(size_t index) {
    const uint32_t colours[] = {0x3060A0, 0x20A040, 0xA04020, 0x808020, 0x602080,
                                0x206080, 0x40A0A0, 0xA0A040, 0x2040A0, 0x8080C0};
    return colours[index % std::size(colours)];
}

constexpr const char* kPage = R"html(<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Shop</title>
<link rel='stylesheet' id='theme-css' href='css/theme.css?ver=6.4' type='text/css' media='all' />
<style>.hero{background-image:url("img/hero.jpg");height:160px;background-size:cover}</style>
<script src=js/shop.js?ver=1></script>
</head>
<body class=home>
<!-- <img src="img/old.jpg"> -->
<header class=site-header><h1>Shop</h1><a href="cart.htm?x=1&amp;y=2">Cart</a></header>
<div class=hero></div>
<main class=grid>
<figure><a href="img/p1-1200.jpg"><img src="img/p1-1200.jpg?ver=2" srcset="img/p1-300.jpg 300w, img/p1-600.jpg 600w, img/p1-900.jpg 900w, img/p1-1200.jpg 1200w" sizes="(max-width: 600px) 100vw, 33vw" width=1200 height=800 alt=p1></a><figcaption>One</figcaption></figure>
<figure><img src=img/p2-1200.jpg srcset="img/p2-300.jpg 300w,img/p2-600.jpg 600w,img/p2-900.jpg 900w,img/p2-1200.jpg 1200w" sizes="(max-width: 600px) 100vw, 33vw" width=1200 height=800 alt=p2><figcaption>Two</figcaption></figure>
<figure><img src='img/p3.jpg' width=640 height=480 alt=p3><figcaption>Three</figcaption></figure>
<figure><picture><source type="image/webp" srcset="img/p4.webp" media="(min-width: 5000px)"><source srcset="img/p4-600.jpg 600w, img/p4-1200.jpg 1200w" sizes="(max-width: 600px) 100vw, 33vw" type="image/jpeg"><img src=img/p4-1200.jpg width=1200 height=800 alt=p4></picture><figcaption>Four</figcaption></figure>
<div class=tile style="background-image:url('img/tile.jpg')" > </ div><div class = "tile banner">
                              </ div></ main><template><img src = "img/template.jpg"></ template>
                              <script> var shown = '<img src="img/script.jpg">';</script>
<noscript><img src="img/noscript.jpg"></noscript>
</body></html>
)html";

constexpr const char* kStyleSheet = R"css(body{margin:0;font-family:sans-serif;background:#fafafa}
.site-header{display:flex;align-items:center;gap:8px;padding:8px 16px;background:#ddd}
.js .site-header{background:#335;color:#fff}
.grid{display:grid;grid-template-columns:repeat(3,1fr);gap:12px;padding:12px}
figure{margin:0}
img{max-width:100%;height:auto;display:block}
.tile{min-height:120px;background-size:cover}
.banner{background:url(../img/banner.jpg) center/cover}
@media (max-width:600px){.grid{grid-template-columns:1fr}}
)css";

constexpr const char* kScript = "document.documentElement.classList.add('js');\n";

bool WriteText(const std::string& path, const char* text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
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
    for (const std::string& made : {site, site + "/img", site + "/css", site + "/js", temp}) {
        mkdir(made.c_str(), 0755);
    }
    setenv("VEXTRONA_HOME", folder.c_str(), 1);

    for (size_t i = 0; i < std::size(kFiles); ++i) {
        PictureSurface picture;
        picture.Create(kFiles[i].width, kFiles[i].height, ColourOf(i));
        if (!WritePictureFile(site + "/" + kFiles[i].name, picture, 90)) return 1;
    }
    if (!WriteText(site + "/index.htm", kPage) ||
        !WriteText(site + "/css/theme.css", kStyleSheet) ||
        !WriteText(site + "/js/shop.js", kScript)) {
        return 1;
    }

    Workspace ws{Ports{}};
    ws.folders.TempFolder = temp;
    ws.InitPictureSurfaces();
    ws.PrepareBrowser();
    ws.browser.UpdateBrowser = -1;
    if (!ws.LoadPage(site + "/index.htm", false)) return 1;
    std::cout << "ready " << ws.openPage.WorkingPagePath << ' ' << site + "/index.htm" << ' '
              << ws.openPage.SlotCount << std::endl;

    std::string command;
    while (std::cin >> command) {
        if (command != "shoot") return 1;
        PictureSurface photo;
        photo.Create(1600, 1200, 0x00FF00FF);
        const std::string photoPath = folder + "/photo.jpg";
        if (!WritePictureFile(photoPath, photo, 90)) return 1;
        for (int slot = 0; slot < ws.openPage.SlotCount; ++slot) {
            ws.openPage.CurrentSlot = slot;
            ws.LoadSlotPicture();
            if (!ws.ImportSlotPicture(photoPath, false)) return 1;
        }
        std::cout << "shot" << std::endl;
    }
    return 0;
}
