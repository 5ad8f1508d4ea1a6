// A process that replaces every kind of file the program writes is killed at random moments.
// After each kill every file must be one of its complete versions, and the next start must
// leave no temporary file behind. For a longer run repeat it:
//   vextrona_core_tests --gtest_filter='KillSafety*' --gtest_repeat=25   (1,000 kills)
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "picture/picture_file.h"
#include "platform/scoped_environment.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 40;
constexpr int kSlots = 4;

PictureSurface Plain(int width, int height, uint32_t colour) {
    PictureSurface picture;
    picture.Create(width, height, colour);
    for (int y = 0; y < height; ++y) picture.RowFromTop(y)[0] = static_cast<uint8_t>(y * 2);
    return picture;
}

bool HasTemporaryName(const fs::path& path) {
    return path.filename().string().find(kTemporaryMark) != std::string::npos;
}

class KillSafetyTest : public ::testing::Test {
  protected:
    KillSafetyTest() {
        for (int i = 0; i < 2; ++i) {
            photographs[i] = site.File(i == 0 ? "photos/a.jpg" : "photos/b.jpg");
            fs::create_directories(fs::path(photographs[i]).parent_path());
            WritePictureFile(photographs[i], Plain(160, 120, i == 0 ? 0x2060A0 : 0xA06020), 90);
            photographBytes[i] = ReadAll(photographs[i]);
            std::string page =
                "<html><head><title>Version " + std::to_string(i) + "</title></head><body>\n";
            for (int slot = 1; slot <= kSlots; ++slot) {
                page += "<img src=\"img/s" + std::to_string(slot) + ".jpg\">\n";
            }
            pages[i] = site.Write("page" + std::to_string(i) + ".htm", page + "</body></html>\n");
        }
        fs::create_directories(site.File("img"));
        for (int slot = 1; slot <= kSlots; ++slot) {
            slotPaths.push_back(site.File("img/s" + std::to_string(slot) + ".jpg"));
            WritePictureFile(slotPaths.back(), Plain(64, 48, 0xC8C8C8), 90);
        }
        initialSlot = ReadAll(slotPaths[0]);

        // Every version the loop can write, made here by the same operations.
        home.Write("vextrona.ini", SettingsText(0, 0));
        const std::unique_ptr<Workspace> started = StartedWorkspace();
        Workspace& ws = *started;
        for (const int i : {1, 0}) {
            ws.LoadPage(pages[i], true);
            workingPages[i] = ReadAll(ws.openPage.WorkingPagePath);
            workingFolder = ws.browser.WorkingFolder.Path();
        }
        stamp = ws.capture.SessionStamp;
        for (int i = 0; i < 2; ++i) {
            ws.openPage.CurrentSlot = 0;
            ws.ImportSlotPicture(photographs[i], false);
            importedSlots[i] = ReadAll(slotPaths[0]);
        }
        WritePictureFile(slotPaths[0], Plain(64, 48, 0xC8C8C8), 90);
        home.Write("vextrona.ini", SettingsText(0, 0));
    }

    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string SettingsText(int page, int round) const {
        return "; written by the kill test\r\n[PREVIOUS]\r\nHTML_PATH=" + pages[page] +
               "\r\nSTART_TIME=" + stamp +
               "\r\n[WEB]\r\nUPDATE_BROWSER=-1\r\n[PICTURE]\r\nDEFAULT_WIDTH=64\r\n"
               "DEFAULT_HEIGHT=48\r\n[LOOP]\r\nROUND=" +
               std::to_string(round) + "\r\n";
    }

    std::unique_ptr<Workspace> StartedWorkspace() const {
        auto ws = std::make_unique<Workspace>(Ports{.clock = &clock});
        ws->folders.TempFolder = temp.Path();
        ws->InitPictureSurfaces();
        ws->display.DisplayWidth = 8;
        ws->display.DisplayHeight = 6;
        ws->display.Display.Create(ws->display.DisplayWidth, ws->display.DisplayHeight, kWhite);
        ws->PrepareBrowser();
        return ws;
    }

    // Starts the loop, waits for its first round, lets it run a little and kills it.
    void RunAndKill(std::mt19937& random) {
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        const std::string program = VEXTRONA_WRITE_LOOP;
        const std::string folder = temp.Path();
        std::vector<char*> argv{const_cast<char*>(program.c_str()),
                                const_cast<char*>(folder.c_str()),
                                const_cast<char*>(pages[0].c_str()),
                                const_cast<char*>(pages[1].c_str()),
                                const_cast<char*>(photographs[0].c_str()),
                                const_cast<char*>(photographs[1].c_str()),
                                nullptr};
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        ASSERT_EQ(spawned, 0);
        // The first round shows that the loop runs, the second how long a round takes; the
        // kill then falls anywhere in the next two rounds.
        char round = 0;
        bool running = read(output[0], &round, 1) == 1;
        const auto firstRound = std::chrono::steady_clock::now();
        running = running && read(output[0], &round, 1) == 1;
        if (running) {
            const auto roundLength = std::chrono::steady_clock::now() - firstRound;
            std::uniform_int_distribution<long long> wait(0, 2 * roundLength.count());
            std::this_thread::sleep_for(std::chrono::steady_clock::duration(wait(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(output[0]);
        ASSERT_TRUE(running) << "the loop stopped before its second round";
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    void ExpectEveryFileComplete() {
        const std::set<std::string> slotVersions{initialSlot, importedSlots[0], importedSlots[1]};
        for (const std::string& slot : slotPaths) {
            EXPECT_TRUE(slotVersions.contains(ReadAll(slot))) << slot;
        }
        // The killed loop's private folder, which it never got to remove.
        const std::vector<std::string> folders = PrivateFolders();
        ASSERT_EQ(folders.size(), 1u);
        // Its pages name its own folder where the versions name the one they were made in.
        std::string working = ReadAll(folders[0] + "/Vextrona.htm");
        for (size_t at = working.find(folders[0]); at != std::string::npos;
             at = working.find(folders[0], at + workingFolder.size())) {
            working.replace(at, folders[0].size(), workingFolder);
        }
        EXPECT_TRUE(working == workingPages[0] || working == workingPages[1]);
        for (const auto& entry : fs::directory_iterator(home.File("capture"))) {
            // The slots' history folder holds copies of slot pictures, not captures.
            if (HasTemporaryName(entry.path()) || entry.is_directory()) continue;
            const std::string capture = ReadAll(entry.path().string());
            EXPECT_TRUE(capture == photographBytes[0] || capture == photographBytes[1])
                << entry.path();
            EXPECT_TRUE(entry.path().filename().string().starts_with(stamp + "_000"));
        }
        const std::string settings = home.Read("vextrona.ini");
        const size_t roundAt = settings.rfind("ROUND=");
        ASSERT_NE(roundAt, std::string::npos) << settings;
        const int round = LeadingNumber(std::string_view(settings).substr(roundAt + 6));
        EXPECT_TRUE(settings == SettingsText(0, round) || settings == SettingsText(1, round))
            << settings;
        highestRound = std::max(highestRound, round);
    }

    // Leftovers beside the settings, a capture and a slot picture whose random part holds the
    // first and last character of each range the names are made of: the next start removes
    // them, whichever characters the killed writes' names happened to hold.
    void LeaveFixedTemporaries() const {
        const std::string random = "a0zA9Z";
        home.Write("vextrona.ini" + std::string(kTemporaryMark) + random, "left");
        home.Write("capture/" + stamp + "_0001.JPG" + std::string(kTemporaryMark) + random, "left");
        site.Write("img/s1.jpg" + std::string(kTemporaryMark) + random, "left");
    }

    // The private folders of the workspaces and loops in the temporary folder.
    std::vector<std::string> PrivateFolders() const {
        std::vector<std::string> folders;
        for (const auto& entry : fs::directory_iterator(temp.Path())) {
            if (entry.is_directory()) folders.push_back(entry.path().string());
        }
        return folders;
    }

    // What the kill left behind in the folders the program writes to.
    int Temporaries() const {
        int count = 0;
        std::vector<std::string> written{home.Path(), home.File("capture"), temp.Path(),
                                         site.File("img")};
        for (const std::string& folder : PrivateFolders()) written.push_back(folder);
        for (const std::string& folder : written) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (HasTemporaryName(entry.path())) ++count;
            }
        }
        return count;
    }

    // The private folders are made in `temp`, where the test looks for them.
    ScopedEnvironment noRuntimeFolder{"XDG_RUNTIME_DIR", std::nullopt};
    ProgramHome home;
    TempFolder site;
    TempFolder temp;
    FakeClock clock;
    std::string pages[2];
    std::string photographs[2];
    std::string photographBytes[2];
    std::vector<std::string> slotPaths;
    std::string initialSlot;
    std::string importedSlots[2];
    std::string workingPages[2];
    std::string workingFolder;
    std::string stamp;
    int highestRound = 0;
};

TEST_F(KillSafetyTest, EveryFileIsOldOrNewAfterEachKillAndTheNextStartCleansUp) {
    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int killsLeavingTemporaries = 0;
    for (int kill = 0; kill < kKills && !HasFatalFailure(); ++kill) {
        RunAndKill(random);
        if (HasFatalFailure()) return;
        ExpectEveryFileComplete();
        if (Temporaries() > 0) ++killsLeavingTemporaries;
        LeaveFixedTemporaries();

        // The next start, restoring the page; it removes the folder of the killed loop.
        ASSERT_TRUE(StartedWorkspace()->LoadPage(pages[0], false));
        ASSERT_EQ(Temporaries(), 0) << "after kill " << kill;
        ASSERT_TRUE(PrivateFolders().empty()) << "after kill " << kill;
    }
    // The kills did land in the middle of writes, and the loop got past its first rounds.
    EXPECT_GT(killsLeavingTemporaries, 0);
    EXPECT_GT(highestRound, 1);
}

}  // namespace
