// LoadPage on a page of arbitrary bytes in a site folder of its own, in one session that
// loads page after page as the program does.
#include <cstdint>

#include "fuzz_support.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

// The program's home with small placeholders, so that pages of many pictures stay quick.
struct Session {
    ProgramHome home;
    TempFolder temp;
    FakePrompter prompter;
    Workspace ws{
        (home.Write("vextrona.ini", "[PICTURE]\r\nDEFAULT_WIDTH=8\r\nDEFAULT_HEIGHT=6\r\n"),
         Ports{.prompter = &prompter})};

    Session() {
        ws.folders.TempFolder = temp.Path();
        ws.InitPictureSurfaces();
        // A display as small as the placeholders: fitting a slot into it is not what is fuzzed.
        ws.display.DisplayWidth = 8;
        ws.display.DisplayHeight = 6;
        ws.display.Display.Create(ws.display.DisplayWidth, ws.display.DisplayHeight, kWhite);
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    Workspace& ws = session.ws;
    const std::string_view page = AsText(data, size);
    // Placeholders are written at the page folder plus the reference: a reference that climbs
    // out of the folder would let the run write anywhere.
    if (page.find("..") != std::string_view::npos) return 0;

    const TempFolder site;
    session.prompter.shown.clear();
    const bool loaded = ws.LoadPage(site.Write("index.htm", page), false);

    Expect(loaded, "a page that exists always loads");
    Expect(ws.openPage.SlotCount >= 0 &&
               ws.openPage.SlotCount <= static_cast<int>(ws.openPage.SlotPaths.size()),
           "the slot table holds every slot");
    for (int i = 0; i < ws.openPage.SlotCount; ++i) {
        Expect(ws.openPage.SlotPaths[static_cast<size_t>(i)].starts_with(site.Path() + "/"),
               "every slot lies in the page folder");
    }
    Expect(IsRegularFile(ws.openPage.WorkingPagePath), "the working page is written");
    if (ws.openPage.SlotCount > 0)
        Expect(ws.slotPicture.Slot.HoldsPicture(), "the current slot is shown");
    return 0;
}
