// Writes every kind of file the program replaces, round after round, until it is killed:
// the working page and the settings (a page load starting a session), a capture file, a slot
// picture and one more settings key. One byte on the standard output after each round.
//   vextrona_write_loop <working page folder> <page> <page> <photograph> <photograph>
// The program's home comes from VEXTRONA_HOME.
#include <unistd.h>

#include <string>

#include "base/atomic_file.h"
#include "picture/picture_file.h"
#include "support/fake_clock.h"
#include "workspace/workspace.h"

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    const std::string pages[] = {argv[2], argv[3]};
    const std::string photographs[] = {argv[4], argv[5]};
    // A fixed clock keeps the session stamp, and so the capture file names, the same.
    const FakeClock clock;
    Workspace ws(Ports{.clock = &clock});
    ws.folders.TempFolder = argv[1];
    ws.InitPictureSurfaces();
    // A small display: fitting the slot into it is not what the loop is about.
    ws.display.DisplayWidth = 8;
    ws.display.DisplayHeight = 6;
    ws.display.Display.Create(ws.display.DisplayWidth, ws.display.DisplayHeight, kWhite);
    ws.PrepareBrowser();
    for (int round = 0;; ++round) {
        const int version = round % 2;
        if (!ws.LoadPage(pages[version], true)) return 1;
        ws.openPage.CurrentSlot = round % ws.openPage.SlotCount;
        if (!CopyFileAtomically(photographs[version], ws.CaptureFileName(), kMaxPictureBytes)) {
            return 1;
        }
        if (!ws.ImportSlotPicture(photographs[version], false)) return 1;
        if (!ws.Settings().WriteInt("LOOP", "ROUND", round)) return 1;
        if (write(STDOUT_FILENO, "+", 1) != 1) return 1;
    }
}
