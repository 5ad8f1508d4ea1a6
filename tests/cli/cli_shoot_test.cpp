/*
 * Runs the program's shoot and live commands against simulated cameras and a watched folder, and
 * checks exit status, output, slot pictures and capture files. A test first sets the environment
 * variables and writes the camera's keys to vextrona.ini, and then starts the program on a page
 * whose two img tags are the slots. Status 1 stands for a failure while working and 2 for bad
 * arguments. Names of capture files depend on a start time read back from the same vextrona.ini,
 * so they are looked up after a run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/settings_file.h"
#include "cli_fixture.h"

namespace {

// The two colours have their outer bytes swapped, 0x30 against 0xd0, so photographs delivered in
// the wrong order show up in the pixel checks.
constexpr uint32_t kFirst = 0x3050d0;
constexpr uint32_t kSecond = 0xd05030;

// A page of two slots, a camera type in the settings and two photographs for it.
class CliShootTest : public CliTest {
  protected:
    // The page names a.jpg and b.jpg but neither file is written here, so a slot picture found
    // later came from the run.
    CliShootTest() {
        page = site.Write("index.htm", "<img src=\"a.jpg\"><img src=\"b.jpg\">");
        Photo("photo1.jpg", 64, 48, kFirst);
        Photo("photo2.jpg", 64, 48, kSecond);
        setenv("VEXTRONA_SIM_PHOTOS", photos.Path().c_str(), 1);
    }
    // The environment belongs to the whole test process and outlives the fixture. Without this a
    // rejected shot or a simulator path would carry over into the next test, also after an ASSERT
    // that ended a test early.
    ~CliShootTest() override {
        for (const char* name : {"VEXTRONA_SIM_PHOTOS", "VEXTRONA_CANON_SDK", "CAMLIBS",
                                 "VEXTRONA_SIM_NO_PHOTO", "VEXTRONA_SIM_REJECT_SHOT"}) {
            unsetenv(name);
        }
    }

    // The keys are pasted under the section's heading as they come, so each needs its own line
    // end.
    void SetCamera(const std::string& captureKeys) {
        home.Write("vextrona.ini", "[CAPTURE]\n" + captureKeys);
    }

    // Slots count from 1 here: slot 2 of a run stamped S is capture/S_0002.JPG. The stamp is empty
    // while the settings hold no START_TIME.
    std::string CaptureFile(int slot) const {
        const std::string stamp =
            SettingsFile(home.File("vextrona.ini")).ReadText("PREVIOUS", "START_TIME", "", 260);
        return home.File("capture/" + stamp + "_000" + std::to_string(slot) + ".JPG");
    }

    // Both slots hold the two photographs in order, and the output names them.
    void ExpectBothSlotsShot(const CliResult& result) {
        EXPECT_EQ(result.status, 0) << result.err;
        // The photographs are 64 x 48 and the slots 480 x 360, the same 4:3 shape enlarged 7.5
        // times. The capture files checked below keep the 64 x 48 of the camera.
        EXPECT_EQ(result.out, "1\t" + site.File("a.jpg") + "\t480x360\n2\t" + site.File("b.jpg") +
                                  "\t480x360\n");
        EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 240, 180), kFirst);
        EXPECT_PRED2(Near, PixelOf(site.File("b.jpg"), 240, 180), kSecond);
        EXPECT_EQ(Size(CaptureFile(1)), "64x48");
        EXPECT_EQ(Size(CaptureFile(2)), "64x48");
    }

    std::string page;
};

TEST_F(CliShootTest, TheSimulatedCanonCameraFillsConsecutiveSlots) {
    setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
    SetCamera("CAPTURE_TYPE=1\n");
    ExpectBothSlotsShot(Run({"shoot", page, "--slots", "2"}));
}

TEST_F(CliShootTest, OneSlotIsTheSmallestCount) {
    setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
    SetCamera("CAPTURE_TYPE=1\n");
    const CliResult result = Run({"shoot", page, "--slots", "1"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1\t" + site.File("a.jpg") + "\t480x360\n");
    EXPECT_PRED2(Near, PixelOf(site.File("a.jpg"), 240, 180), kFirst);
    EXPECT_EQ(Size(CaptureFile(1)), "64x48");
    // The second photograph was there to be taken, so these two checks show that the run stopped
    // at the count it was given.
    EXPECT_FALSE(std::filesystem::exists(CaptureFile(2)));
    EXPECT_FALSE(Near(PixelOf(site.File("b.jpg"), 240, 180), kSecond));
}

TEST_F(CliShootTest, TheSimulatedGphotoCameraFillsConsecutiveSlots) {
    setenv("CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR, 1);
    // The port setting holds this folder's path, so the folder has to live until the run is over.
    const TempFolder cable;
    SetCamera("CAPTURE_TYPE=11\nGPHOTO_MODEL=Vextrona Simulated Camera\nGPHOTO_PORT=disk:" +
              cable.Path() + "\n");
    ExpectBothSlotsShot(Run({"shoot", page, "--slots", "2"}));
}

TEST_F(CliShootTest, LiveCountsTheFramesOfTheSimulatedCameraAndWritesTheLastOne) {
    setenv("CAMLIBS", VEXTRONA_GPHOTO_SIM_DIR, 1);
    const TempFolder cable;
    SetCamera("CAPTURE_TYPE=11\nGPHOTO_MODEL=Vextrona Simulated Camera\nGPHOTO_PORT=disk:" +
              cable.Path() + "\n");
    const std::string frame = site.File("last-frame.jpg");
    const CliResult result = Run({"live", page, "--seconds", "1", "--frame", frame});
    EXPECT_EQ(result.status, 0) << result.err;
    int frames = 0;
    double fps = 0;
    // sscanf returns the number of values it filled, so 2 means that both numbers were read. The
    // checks below rest on them, hence an ASSERT.
    ASSERT_EQ(std::sscanf(result.out.c_str(), "frames %d fps %lf\n", &frames, &fps), 2)
        << result.out;
    // A lower bound only, because the number of frames in a second varies with the machine.
    EXPECT_GE(frames, 5);
    EXPECT_GT(fps, 0);
    EXPECT_EQ(Size(frame), "480x360");
}

TEST_F(CliShootTest, LiveWithACameraWithoutOneOrBadArgumentsFails) {
    std::filesystem::create_directories(home.File("nikon"));
    // The module goes to the path under the home folder at which the program looks for this camera
    // type.
    std::filesystem::copy_file(VEXTRONA_NIKON_SIM_PATH, home.File("nikon/D40_Mod.md3"));
    SetCamera("CAPTURE_TYPE=2\n");
    const CliResult nikon = Run({"live", page, "--seconds", "1"});
    EXPECT_EQ(nikon.status, 1);
    EXPECT_NE(nikon.err.find("no live view"), std::string::npos) << nikon.err;
    // No page, a length of zero, a length that is no number, and an option without its value. The
    // first list spells out its type because the loop's element type cannot be deduced from bare
    // nested braces.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"live"},
                                                  {"live", page, "--seconds", "0"},
                                                  {"live", page, "--seconds", "x"},
                                                  {"live", page, "--frame"}}) {
        EXPECT_EQ(Run(words).status, 2) << words.size();
    }
}

TEST_F(CliShootTest, TheSimulatedNikonModuleFillsConsecutiveSlots) {
    std::filesystem::create_directories(home.File("nikon"));
    std::filesystem::copy_file(VEXTRONA_NIKON_SIM_PATH, home.File("nikon/D40_Mod.md3"));
    SetCamera("CAPTURE_TYPE=2\n");
    ExpectBothSlotsShot(Run({"shoot", page, "--slots", "2"}));
}

// The module is not copied here, so opening it fails. rfind with position 0 finds the text only at
// the very start, which proves that no number such as "135: " stands before the message.
TEST_F(CliShootTest, TheNikonLayersOwnBoxesHaveNoNumber) {
    SetCamera("CAPTURE_TYPE=2\n");
    const CliResult result = Run({"shoot", page});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind(
                  "vextrona: \"" + home.File("nikon/D40_Mod.md3") + "\" cannot be opened.\n", 0),
              0u)
        << result.err;
}

TEST_F(CliShootTest, AWatchedFolderDeliversTheFilesCompletedInItAndSkipsADamagedOne) {
    const TempFolder watched;
    // This file has the second colour. Were it taken as a new arrival, slot 1 would show kSecond
    // instead of kFirst.
    watched.Write("there-before.jpg", photos.Read("photo2.jpg"));
    SetCamera("CAPTURE_TYPE=12\nWATCH_DIR=" + watched.Path() + "\n");
    const pid_t pid = Start({"shoot", page, "--slots", "2", "--timeout", "30"});
    // The renames must come after this message: a file already in the folder when the wait begins
    // is not delivered.
    ASSERT_TRUE(WaitForError("に写真が届くのを待っています"));
    // Renamed in whole, as an upload completes.
    std::filesystem::rename(photos.File("photo1.jpg"), watched.File("1.jpg"));
    // The first 200 bytes make a truncated JPEG. It is cut outside the watched folder, so that it
    // too arrives by a single rename.
    photos.Write("broken.jpg", photos.Read("photo2.jpg").substr(0, 200));
    std::filesystem::rename(photos.File("broken.jpg"), watched.File("2.jpg"));
    // The damaged 2.jpg uses up no slot, so this third arrival fills slot 2.
    std::filesystem::rename(photos.File("photo2.jpg"), watched.File("3.jpg"));
    const CliResult result = Finish(pid);
    EXPECT_NE(result.err.find("vextrona: 壊れた JPEG ファイル[2.jpg]を飛ばしました\n"),
              std::string::npos)
        << result.err;
    ExpectBothSlotsShot(result);
    EXPECT_TRUE(std::filesystem::exists(watched.File("3.jpg")));
}

TEST_F(CliShootTest, AWaitWithoutAPhotographEndsAtTheTimeout) {
    const TempFolder watched;
    SetCamera("CAPTURE_TYPE=12\nWATCH_DIR=" + watched.Path() + "\n");
    const CliResult result = Run({"shoot", page, "--timeout", "1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("vextrona-cli: no photograph arrived within 1 seconds\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(CaptureFile(1)));
}

TEST_F(CliShootTest, FailuresOfTheCameraAreMessagesAndExitStatusOne) {
    setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
    SetCamera("CAPTURE_TYPE=1\n");
    setenv("VEXTRONA_SIM_REJECT_SHOT", "1", 1);
    CliResult result = Run({"shoot", page});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vextrona: 135: 写真撮影に失敗しました\n");
    // Cleared before the next case, so that the watched folder's failure is its own.
    unsetenv("VEXTRONA_SIM_REJECT_SHOT");

    SetCamera("CAPTURE_TYPE=12\nWATCH_DIR=" + site.File("missing") + "\n");
    result = Run({"shoot", page});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("vextrona: 195: "), std::string::npos) << result.err;

    SetCamera("CAPTURE_TYPE=0\n");
    EXPECT_EQ(Run({"shoot", page}).status, 1);
}

TEST_F(CliShootTest, ACanonCameraWithoutItsSdkSaysSoAndExitsOne) {
    // A value inherited from the shell that started the tests would otherwise supply the SDK.
    unsetenv("VEXTRONA_CANON_SDK");
    SetCamera("CAPTURE_TYPE=1\n");
    const CliResult result = Run({"shoot", page});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err,
        "vextrona: 206: カメラインターフェイスの初期化に失敗しました。\nカメラの接続と設定を確認"
        "してください。\n");
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(CaptureFile(1)));
}

TEST_F(CliShootTest, BadArgumentsAreUsageErrors) {
    setenv("VEXTRONA_CANON_SDK", VEXTRONA_CANON_SIM_PATH, 1);
    // The camera is set up to work, so the arguments alone can cause the failures. A count of 3 is
    // one more than the page's two slots.
    SetCamera("CAPTURE_TYPE=1\n");
    const std::vector<std::vector<std::string>> cases = {
        {"shoot", page, "--slots", "3"},     {"shoot", page, "--slots", "0"},
        {"shoot", page, "--slots", "two"},   {"shoot", page, "--timeout", "0"},
        {"shoot", page, "--timeout", "1.5"}, {"shoot"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const CliResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << testing::PrintToString(arguments);
        EXPECT_NE(result.err.find("usage: vextrona-cli"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(CaptureFile(1)));
}

}  // namespace
