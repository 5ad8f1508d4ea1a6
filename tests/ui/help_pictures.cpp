// Draws the pictures of the help document: the program's own windows and dialogs on a sample
// page, rendered off screen and saved as PNG files into the folder named by the argument, in
// Japanese or in the language named after it.
#include <QApplication>
#include <QPixmap>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/child_view.h"
#include "app/main_window.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "platform/qt_language.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/controller_dialog.h"
#include "ui/dialog_units.h"
#include "ui/new_page_dialog.h"
#include "ui/retouch_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/trimming_dialog.h"
#include "workspace/workspace.h"

namespace {

// A photograph-like picture: a sky over a meadow with a sun, in the colours of `shade`.
bool WriteSamplePhoto(const std::string& path, int width, int height, double shade) {
    PictureSurface picture;
    // Stride can exceed three bytes per pixel, so rows are found through it, while pixels inside a
    // row are three bytes apart.
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom row first.
        uint8_t* row =
            picture.pixels.data() + picture.Stride() * static_cast<size_t>(height - 1 - y);
        // Positions are fractions of the picture, so the scene looks alike at any size. In a
        // picture 800 rows high, row 200 gives 0.25, the height of the sun's centre.
        const double v = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width;
            // Distance in fractions, not pixels: at 1200 × 800 the limit of 0.08 below spans 96
            // pixels across but 64 down, so the sun is a flat ellipse.
            const double sun = std::hypot(u - 0.72, v - 0.25);
            double r = 0;
            double g = 0;
            double b = 0;
            // The horizon waves between 0.58 and 0.66 of the height, which is rows 464 to 528 of
            // 800.
            if (v < 0.62 + 0.04 * std::sin(u * 9)) {
                r = 90 + 120 * v;
                g = 150 + 80 * v;
                b = 235 - 20 * v;
            } else {
                // Only the meadow depends on shade, through its red and blue; the sky and the sun
                // do not change with it.
                r = 60 * shade + 40 * v;
                g = 140 + 60 * std::sin(u * 20 + v * 5) * 0.3;
                b = 50 * shade;
            }
            // Tested after the landscape so that the sun covers whatever colour was chosen before.
            if (sun < 0.08) {
                r = 255;
                g = 230;
                b = 120;
            }
            // The bytes of a pixel are stored blue, green, red. Clamping comes before the cast
            // because converting a double outside the byte's range is undefined.
            row[x * 3] = static_cast<uint8_t>(std::clamp(b, 0.0, 255.0));
            row[x * 3 + 1] = static_cast<uint8_t>(std::clamp(g, 0.0, 255.0));
            row[x * 3 + 2] = static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
        }
    }
    return WritePictureFile(path, picture, 90);
}

// Shows the widget and gives the event loop 200 ms to lay it out and paint before it is grabbed.
// The widget stays visible afterwards; a failed write is reported and returned as false.
bool Save(QWidget& widget, const std::string& folder, const char* name) {
    widget.show();
    QTest::qWait(200);
    const std::string path = folder + "/" + name;
    if (widget.grab().save(QString::fromStdString(path))) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // argv[3] is read only when it exists. An unknown language name leaves this empty and leads to
    // the usage text and exit code 2.
    const std::optional<InterfaceLanguage> language =
        argc == 4 ? LanguageNamed(argv[3]) : InterfaceLanguage::Japanese;
    if ((argc != 3 && argc != 4) || !language) {
        std::fprintf(stderr, "usage: %s <template folder> <output folder> [ja|en]\n", argv[0]);
        return 2;
    }
    // The arguments are copied before QApplication sees argv, from which it may remove options.
    // The template path is written into the settings file, so it must not depend on the current
    // folder.
    const std::string templates = std::filesystem::absolute(argv[1]).string();
    const std::string output = std::filesystem::absolute(argv[2]).string();
    std::filesystem::create_directories(output);
    QApplication application(argc, argv);
    // Created after the application and before the first window, and kept until main returns, so
    // the windows are built and drawn while it exists.
    const InterfaceTranslation translation(*language);

    ProgramHome home;
    const TempFolder site;
    // Has to be in place before MainWindow is created.
    home.Write("vextrona.ini",
               "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\nTEMPLATE_FILE=" + templates +
                   "/product.htm\n");
    const std::string page = site.Write("index.htm",
                                        "<html><head><title>春の新作</title></head><body>"
                                        "<img src=\"a.jpg\"><img src=\"b.jpg\"><img src=\"c.jpg\">"
                                        "<img src=\"d.jpg\"></body></html>");
    const std::string photo = site.File("photo.jpg");
    if (!WriteSamplePhoto(photo, 1200, 800, 0.8)) return 1;

    // A message would stop the drawing with a box: it is reported and answered at once.
    FakePrompter prompter;
    MainWindow window(QString::fromStdString(page), &prompter);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    Workspace& ws = window.GetWorkspace();
    // The page is loaded through the event loop after the window appears, so this polls for up to
    // 100 waits of 50 ms, about five seconds.
    for (int wait = 0; wait < 100 && ws.openPage.SlotCount == 0; ++wait) QTest::qWait(50);
    if (ws.openPage.SlotCount == 0 || !ws.OpenPicture(photo)) {
        for (const MessageRequest& shown : prompter.shown) {
            std::fprintf(stderr, "message %d: %s\n", shown.id, shown.text.c_str());
        }
        return 1;
    }

    // Once a picture fails, the short circuit skips the remaining Save calls, while the dialogs
    // are still built and their sessions ended.
    bool saved = Save(window, output, "main-window.png") &&
                 Save(*window.View()->Controller(), output, "controller.png");
    {
        SettingsDialog dialog(ws, &window);
        saved = saved && Save(dialog, output, "settings.png");
    }
    {
        NewPageDialog dialog(ws, &window);
        dialog.Initialise();
        saved = saved && Save(dialog, output, "new-page.png");
    }
    {
        RetouchDialog dialog(ws, ClientOrigin(&window), &window);
        saved = saved && Save(dialog, output, "retouch.png");
        // Nobody answers the dialog, so the retouch session it opened is ended here, before
        // trimming starts on the same workspace.
        ws.CancelRetouch();
    }
    {
        TrimmingDialog dialog(ws, ClientOrigin(&window), &window);
        saved = saved && Save(dialog, output, "trimming.png");
        ws.FinishTrimming(false);
    }
    window.close();
    for (const MessageRequest& shown : prompter.shown) {
        std::fprintf(stderr, "message %d: %s\n", shown.id, shown.text.c_str());
    }
    // A message counts as failure even when the pictures were written, as it means the sample page
    // did not go through undisturbed.
    return saved && prompter.shown.empty() ? 0 : 1;
}
