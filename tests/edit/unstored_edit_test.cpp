// Edits whose picture cannot be stored: a read-only picture, a read-only folder, a full disk.
// Each says 138 and leaves the slot picture, its file, the view and its history as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "edit/edit_fixture.h"
#include "support/full_disk.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Well below the size of a slot file of the fixture (a BMP of 48 x 36).
constexpr uint64_t kFullDiskBytes = 1000;

// What an edit changes in memory.
struct EditState {
    PictureSurface slot;
    int slotWidth = 0;
    int slotHeight = 0;
    int undoAvailable = 0;
    int redoAvailable = 0;
    PictureSurface display;
    std::map<int, std::string> controllerTexts;
    std::map<int, bool> controllerChecks;
};

bool Same(const PictureSurface& a, const PictureSurface& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The parts of `after` that differ from `before`, named; empty when none does.
std::string Differences(const EditState& before, const EditState& after) {
    std::string differences;
    const auto note = [&](bool same, const char* what) {
        if (!same) differences += std::string(" ") + what;
    };
    note(Same(before.slot, after.slot), "slot picture");
    note(before.slotWidth == after.slotWidth && before.slotHeight == after.slotHeight, "slot size");
    note(before.undoAvailable == after.undoAvailable, "undo flag");
    note(before.redoAvailable == after.redoAvailable, "redo flag");
    note(Same(before.display, after.display), "view");
    note(before.controllerTexts == after.controllerTexts, "controller fields");
    note(before.controllerChecks == after.controllerChecks, "controller boxes");
    return differences;
}

class UnstoredEditTest : public EditFixture {
  protected:
    UnstoredEditTest() { ws.browser.UpdateBrowser = 1; }

    EditState State() const {
        return {ws.slotPicture.Slot,   ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight,
                ws.undo.UndoAvailable, ws.undo.RedoAvailable,    ws.display.Display,
                view.controller.texts, view.controller.checks};
    }

    // The files of the slots' history with their contents, as the test's own user sees them.
    std::vector<std::string> HistoryFiles() const {
        std::vector<std::string> files;
        const fs::path folder = fs::path(ws.capture.CaptureFolder) / "history";
        if (!fs::is_directory(folder)) return files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            files.push_back(entry.path().filename().string() + ":" +
                            std::string(std::istreambuf_iterator<char>(file), {}));
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // Runs `check` in a child process for which the current slot's file cannot be written.
    bool RunWhereTheSlotCannotBeStored(const std::string& obstacle,
                                       const std::function<bool()>& check) const {
        const std::string slot = ws.openPage.SlotPaths[0];
        const std::string folder = site.Path();
        if (obstacle == "full disk") return RunOnFullDisk(kFullDiskBytes, check);
        const bool readOnlyFile = obstacle == "read-only picture";
        chmod(folder.c_str(), readOnlyFile ? 0777 : 0555);
        chmod(slot.c_str(), readOnlyFile ? 0444 : 0666);
        const bool result = RunUnprivileged(check);
        chmod(slot.c_str(), 0644);
        chmod(folder.c_str(), 0700);
        return result;
    }

    bool AnyTemporaryInSite() const {
        for (const auto& entry : fs::directory_iterator(site.Path())) {
            if (entry.path().filename().string().find(kTemporaryMark) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(UnstoredEditTest, EveryEditSays138AndChangesNothing) {
    struct Edit {
        const char* name;
        // Done beforehand, where the slot can still be stored.
        std::function<void()> prepare;
        // The edit; whether it ended as a refused edit should.
        std::function<bool()> apply;
    };
    const std::vector<Edit> edits{
        {"rotate", [] {}, [this] { return !ws.RotateSlotPicture(); }},
        {"brightness and contrast", [] {},
         [this] {
             Retouch(20, -10, true);
             return ws.edits.Retouch == nullptr;
         }},
        {"trimming",
         [this] {
             WriteCapture(300, 200);
             ws.StartTrimming(trim);
         },
         [this] {
             // The dialog stays open; its Cancel then gives back the size the slot had.
             const bool refused = !ws.FinishTrimming(true) && ws.edits.Trimming != nullptr;
             ws.FinishTrimming(false);
             return refused;
         }},
        {"undo", [this] { Retouch(30, 0, true); },
         [this] {
             ws.UndoLastEdit();
             return true;
         }},
    };
    for (const char* obstacle : {"read-only picture", "read-only folder", "full disk"}) {
        for (const Edit& edit : edits) {
            SCOPED_TRACE(std::string(edit.name) + " on a " + obstacle);
            edit.prepare();
            ASSERT_EQ(prompter.Ids(), std::vector<int>{});
            shell.starts.clear();
            const std::string fileBefore = site.Read("slot1.bmp");
            const std::vector<std::string> historyBefore = HistoryFiles();
            const EditState before = State();
            EXPECT_TRUE(RunWhereTheSlotCannotBeStored(obstacle, [&] {
                const bool refused = edit.apply();
                const std::string differences = Differences(before, State());
                if (!differences.empty()) std::fprintf(stderr, "changed:%s\n", differences.c_str());
                return refused && differences.empty() && prompter.Ids() == std::vector<int>{138} &&
                       shell.starts.empty();
            }));
            EXPECT_EQ(site.Read("slot1.bmp"), fileBefore);
            EXPECT_EQ(HistoryFiles(), historyBefore);
            EXPECT_FALSE(AnyTemporaryInSite());
            if (ws.edits.Trimming != nullptr) ws.FinishTrimming(false);
        }
    }
}

}  // namespace
