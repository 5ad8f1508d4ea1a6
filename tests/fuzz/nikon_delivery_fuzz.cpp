// The pieces of one transfer, with whatever totals they announce, through the data procedure
// the Nikon driver hands to its module: the simulated module calls it with the fuzzer's pieces
// during a real capture. What completes must be stored exactly as delivered.
#include <dlfcn.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "camera/nikon_maid_records.h"
#include "fuzz_support.h"
#include "nikon_sim_control.h"
#include "ports/pumped_window_queue.h"
#include "support/fake_prompter.h"
#include "support/fake_sleeper.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kLargestBuffer = uint64_t{1} << 30;
// Announces 4294967295 bytes or rows. A file of that size is above kLargestBuffer, and so are rows
// of 1 byte or more; with 0 bytes per row the total is 0. A transfer that opens with it is refused
// either way.
constexpr uint32_t kHugeTotal = 0xFFFFFFFF;

// A page of one slot and the simulated camera of CAPTURE_TYPE 2, open.
struct Session {
    ProgramHome home;
    TempFolder temp;
    TempFolder site;
    TempFolder photos;
    FakePrompter prompter;
    FakeSleeper sleeper;
    FakeView view;
    // The driver's camera thread hands its results to the window through this queue.
    PumpedWindowQueue windowQueue;
    Workspace ws{
        (home.Write("vextrona.ini", "[PICTURE]\r\nDEFAULT_WIDTH=8\r\nDEFAULT_HEIGHT=6\r\n"),
         Ports{.prompter = &prompter, .sleeper = &sleeper, .windowQueue = &windowQueue})};
    NikonSimControl* sim = nullptr;

    Session() {
        fs::create_directories(home.File("nikon"));
        fs::copy_file(VEXTRONA_NIKON_SIM, home.File("nikon/D40_Mod.md3"));
        // The module takes a photograph only when it has one to deliver.
        photos.Write("a.jpg", "stands for a photograph");
        setenv("VEXTRONA_SIM_PHOTOS", photos.Path().c_str(), 1);
        void* module = dlopen(home.File("nikon/D40_Mod.md3").c_str(), RTLD_NOW | RTLD_LOCAL);
        Expect(module != nullptr, "the simulated module loads");
        sim = reinterpret_cast<NikonSimControlFunction>(dlsym(module, kNikonSimControlName))();
        ws.folders.TempFolder = temp.Path();
        ws.View = &view;
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
        Expect(ws.LoadPage(site.Write("index.htm", "<img src=one.jpg>\n"), false), "page");
        ws.controller.AutoForward = 0;
        ws.capture.CaptureType = 2;
        Expect(ws.InitCamera(), "the simulated camera opens");
    }

    // Runs what the camera thread sends to the window until the driver is idle.
    void Settle() {
        for (;;) {
            const bool busy =
                ws.capture.CameraDriver != nullptr && ws.capture.CameraDriver->WorkUnderWay();
            if (windowQueue.RunPending() == 0 && !busy) return;
            if (busy) windowQueue.WaitForWork(5);
        }
    }
};

// What the driver must make of the pieces: the files completed, in order.
std::vector<std::string> CompletedFiles(const std::vector<NikonSimPiece>& pieces, bool file) {
    std::vector<std::string> files;
    std::string pending;
    uint64_t size = 0;
    bool open = false;
    for (const NikonSimPiece& piece : pieces) {
        // Counted in 64 bits: kHugeTotal rows of 64 bytes are about 275 billion bytes, which 32
        // bits cannot hold.
        const uint64_t total = file ? piece.total : uint64_t{piece.total} * piece.bytesPerRow;
        const uint64_t length =
            file ? piece.pieceLength : uint64_t{piece.pieceRows} * piece.bytesPerRow;
        // The total counts when a piece opens a transfer; the totals of the pieces that continue
        // it are ignored.
        if (!open) {
            // A transfer that announces no byte, or more than memory holds, is refused.
            if (total == 0 || total > kLargestBuffer) break;
            size = total;
            open = true;
            pending.clear();
        }
        // pending never grows beyond size, so the subtraction cannot wrap. A piece that overruns
        // ends the delivery: with a total of 100, pieces of 60 and 50 bytes stop here because 50 >
        // 40, and files completed earlier still count.
        if (length > size - pending.size()) break;
        pending.append(reinterpret_cast<const char*>(piece.bytes), length);
        if (pending.size() == size) {
            files.push_back(pending);
            open = false;
        }
    }
    return files;
}

std::string ReadAll(const std::string& path) {
    std::string bytes;
    if (FileHandle file = OpenFile(path, "rb")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
            bytes.append(buffer, n);
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    Workspace& ws = session.ws;
    FuzzedDataProvider input(data, size);
    const bool file = input.ConsumeBool();
    const uint32_t kind =
        file ? maid::kDataFile | maid::kDataImage
             : input.PickValueInArray({maid::kDataImage, maid::kDataThumbnail, uint32_t{0}});
    const int count = input.ConsumeIntegralInRange(1, 8);
    std::vector<std::string> bytes(static_cast<size_t>(count));
    std::vector<NikonSimPiece> pieces(static_cast<size_t>(count));
    for (size_t i = 0; i < pieces.size(); ++i) {
        NikonSimPiece& piece = pieces[i];
        piece.kind = kind;
        piece.bytesPerRow = file ? 0 : input.ConsumeIntegralInRange<uint32_t>(0, 64);
        piece.total = input.ConsumeBool() ? kHugeTotal : input.ConsumeIntegralInRange(0u, 4096u);
        const uint32_t rows = file ? 0 : input.ConsumeIntegralInRange<uint32_t>(0, 32);
        const size_t length =
            file ? input.ConsumeIntegralInRange<size_t>(0, 2048) : size_t{rows} * piece.bytesPerRow;
        // A module hands as many bytes as it says a piece holds.
        bytes[i] = input.ConsumeBytesAsString(length);
        bytes[i].resize(length);
        piece.pieceLength = file ? static_cast<uint32_t>(length) : 0;
        piece.pieceRows = rows;
        piece.bytes = reinterpret_cast<const uint8_t*>(bytes[i].data());
    }
    const std::vector<std::string> expected = CompletedFiles(pieces, file);
    if (file && std::any_of(expected.begin(), expected.end(),
                            [](const std::string& f) { return AnnouncesLargeJpeg(f); })) {
        return 0;
    }

    const std::string capture = ws.CaptureFileName();
    fs::remove_all(ws.capture.CaptureFolder);
    fs::create_directories(ws.capture.CaptureFolder);
    session.prompter.shown.clear();
    session.sim->scriptedPieces = pieces.data();
    session.sim->scriptedCount = count;
    ws.TakePhoto();
    session.Settle();
    session.sim->scriptedPieces = nullptr;
    session.sim->scriptedCount = 0;

    std::vector<std::string> stored;
    if (file) {
        if (fs::exists(capture)) stored.push_back(ReadAll(capture));
        Expect(stored.size() <= 1 &&
                   (expected.empty() ? stored.empty() : stored.front() == expected.back()),
               "the capture file is the last completed file, whole");
    } else {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ws.capture.CaptureFolder)) {
            names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) stored.push_back(ReadAll(name));
        Expect(stored == expected, "every completed transfer of rows is one raw file, whole");
    }
    return 0;
}
