// A long session: a page of 300 slots and 2,000 rounds spread over the slots, each an import of
// a 24-megapixel photograph into a slot followed by a rotation, a brightness and contrast
// adjustment and its undo there. Reports each operation's time over the first and the last
// 100 of its runs, and the resident memory after the first 100 rounds and at the end; a ratio
// above 1 means the session slows down or holds on to memory. Not part of the test run.
//   vextrona_soak [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench_support.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "ports/retouch_window.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 300;
constexpr int kDefaultRounds = 2000;
constexpr int kWindow = 100;

struct Session {
    fs::path folder;
    std::string page;
    // Landscape and portrait, so that slots turn as they do in real use.
    std::vector<std::string> photographs;
    std::unique_ptr<Workspace> ws;
};

// The brightness and contrast dialog, whose sliders the session moves itself.
class Sliders : public RetouchWindow {
  public:
    int SliderPosition(int) const override { return 0; }
    void SetSlider(int, int, int, int) override {}
};

// One kind of operation of the session, run on the current slot of the round.
struct Operation {
    const char* name;
    bool (*run)(Session& session, int step);
};

bool Import(Session& session, int step) {
    const std::string& photograph =
        session.photographs[static_cast<size_t>(step / kSlots) % session.photographs.size()];
    return session.ws->ImportSlotPicture(photograph, false);
}

bool Rotate(Session& session, int) {
    const int height = session.ws->slotPicture.SlotHeight;
    session.ws->RotateSlotPicture();
    return session.ws->slotPicture.SlotWidth == height;
}

bool Adjust(Session& session, int step) {
    Workspace& ws = *session.ws;
    Sliders sliders;
    ws.StartRetouch(sliders);
    ws.RetouchScroll(scroll_code::kThumbPosition, control::kBrightnessSlider, 10 + step % 40);
    ws.RetouchScroll(scroll_code::kThumbPosition, control::kContrastSlider, -5 - step % 30);
    ws.FinishRetouch();
    return ws.undo.UndoAvailable != 0;
}

bool Undo(Session& session, int) {
    session.ws->UndoLastEdit();
    return session.ws->undo.UndoAvailable == 0;
}

constexpr Operation kOperations[] = {
    {"ImportSlotPicture 24 MP", Import},
    {"RotateSlotPicture", Rotate},
    {"brightness and contrast", Adjust},
    {"UndoLastEdit", Undo},
};

// Resident memory of this process in MiB, from the kernel's account.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

Session MakeSession() {
    Session session;
    session.folder = MakeBenchFolder();
    fs::create_directories(session.folder / "capture");
    fs::create_directories(session.folder / "site" / "img");
    setenv("VEXTRONA_HOME", session.folder.c_str(), 1);
    std::ofstream(session.folder / "vextrona.ini") << "[WEB]\nUPDATE_BROWSER=-1\n";
    std::string page = "<html><head><title>Soak</title></head><body>\n";
    for (int i = 1; i <= kSlots; ++i) {
        page += "<p>Item " + std::to_string(i) + "</p><img src=\"img/item_" + std::to_string(i) +
                ".jpg\">\n";
    }
    session.page = (session.folder / "site" / "index.htm").string();
    std::ofstream(session.page, std::ios::binary) << page << "</body></html>\n";
    for (const auto& [name, width, height] :
         {std::tuple{"landscape.jpg", 6000, 4000}, std::tuple{"portrait.jpg", 4000, 6000}}) {
        const std::string path = (session.folder / name).string();
        if (!WritePictureFile(path, SyntheticPhotograph(width, height), 90)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            std::exit(1);
        }
        session.photographs.push_back(path);
    }
    session.ws = std::make_unique<Workspace>(Ports{});
    session.ws->folders.TempFolder = session.folder.string();
    session.ws->InitPictureSurfaces();
    session.ws->PrepareBrowser();
    if (!session.ws->LoadPage(session.page, false) || session.ws->openPage.SlotCount != kSlots) {
        std::fprintf(stderr, "cannot load the page\n");
        std::exit(1);
    }
    return session;
}

double MeanMilliseconds(const std::vector<double>& times, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += times[i];
    return sum / static_cast<double>(count);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
    Session session = MakeSession();
    std::map<std::string, std::vector<double>> times;
    double residentAfterWarmUp = 0;
    for (int round = 0; round < rounds; ++round) {
        session.ws->openPage.CurrentSlot = round % kSlots;
        session.ws->LoadSlotPicture();
        for (const Operation& operation : kOperations) {
            const auto start = std::chrono::steady_clock::now();
            if (!operation.run(session, round)) {
                std::fprintf(stderr, "%s failed in round %d\n", operation.name, round);
                return 1;
            }
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            times[operation.name].push_back(took.count());
        }
        if (round + 1 == kWindow) residentAfterWarmUp = ResidentMiB();
    }
    const double residentAtEnd = ResidentMiB();

    std::printf("%d rounds on %d slots\n", rounds, kSlots);
    std::printf("%-28s %10s %10s %8s\n", "operation", "first ms", "last ms", "ratio");
    for (const auto& [name, list] : times) {
        const size_t window = std::min<size_t>(kWindow, list.size());
        const double first = MeanMilliseconds(list, 0, window);
        const double last = MeanMilliseconds(list, list.size() - window, window);
        std::printf("%-28s %10.2f %10.2f %8.3f\n", name.c_str(), first, last, last / first);
    }
    std::printf("%-28s %10.1f %10.1f %8.3f\n", "resident memory MiB", residentAfterWarmUp,
                residentAtEnd, residentAtEnd / residentAfterWarmUp);
    session.ws.reset();
    fs::remove_all(session.folder);
    return 0;
}
