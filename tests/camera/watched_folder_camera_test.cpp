#include "camera/watched_folder_camera.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "camera/camera_fixture.h"
#include "support/time_limit.h"

namespace {

namespace fs = std::filesystem;

// A watched folder filled with real files by the test, as another program would.
class WatchedFolderTest : public CameraFixture {
  protected:
    explicit WatchedFolderTest(int slots = 3) : CameraFixture(12, slots) {
        WriteSettings("WATCH_DIR=" + watch.Path() + "\n");
    }

    // A photograph of red `red` made elsewhere, whose bytes the test then delivers.
    std::string PhotoBytes(int red) {
        const std::string path = site.File("made.jpg");
        WritePhoto(path, red);
        return site.Read("made.jpg");
    }
    void Drop(const std::string& name, int red) { watch.Write(name, PhotoBytes(red)); }
    std::string Status() const {
        return view.statusLines.empty() ? std::string() : view.statusLines.back();
    }

    TempFolder watch;
};

TEST_F(WatchedFolderTest, FilesAlreadyThereAreNoPhotographsAndOtherFilesAreIgnored) {
    Drop("before.jpg", 50);
    ASSERT_TRUE(ws.InitCamera());
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(view.timerPeriodMs, kWatchPollPeriodMs);
    watch.Write("notes.txt", "not a photograph");
    watch.Write("IMG_0001.CR2", PhotoBytes(60));
    fs::create_directory(watch.File("folder.jpg"));
    Poll(5);
    EXPECT_FALSE(fs::exists(ws.SlotPaths[0]));
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, FileWrittenInTwoHalvesIsTakenOnceWhenComplete) {
    ASSERT_TRUE(ws.InitCamera());
    const std::string bytes = PhotoBytes(100);
    FILE* file = std::fopen(watch.File("shot.jpg").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size() / 2, file);
    std::fflush(file);
    Poll(3);
    EXPECT_FALSE(fs::exists(CaptureFile(1)));
    std::fwrite(bytes.data() + bytes.size() / 2, 1, bytes.size() - bytes.size() / 2, file);
    std::fclose(file);
    Poll(5);
    EXPECT_EQ(SlotRed(0), 100);
    EXPECT_EQ(ws.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.SlotPaths[1]));
    EXPECT_EQ(watch.Read("shot.jpg"), bytes);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, FileRenamedOrMovedIntoTheFolderIsAPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    watch.Write("upload.part", PhotoBytes(70));
    fs::rename(watch.File("upload.part"), watch.File("upload.JPG"));
    Poll(2);
    site.Write("outside.jpeg", PhotoBytes(80));
    fs::rename(site.File("outside.jpeg"), watch.File("moved.jpeg"));
    Poll(2);
    EXPECT_EQ(SlotRed(0), 70);
    EXPECT_EQ(SlotRed(1), 80);
    EXPECT_EQ(ws.CurrentSlot, 2);
}

class WatchedFolderBurstTest : public WatchedFolderTest {
  protected:
    WatchedFolderBurstTest() : WatchedFolderTest(20) {}
};

TEST_F(WatchedFolderBurstTest, TwentyFilesAtOnceFillTwentySlotsInTheOrderTheyCompleted) {
    ASSERT_TRUE(ws.InitCamera());
    // Names against their order, so that only the order of completion can be followed.
    for (int i = 0; i < 20; ++i) Drop("z" + std::to_string(100 - i) + ".jpg", 10 + 10 * i);
    Poll(25);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(SlotRed(i), 10 + 10 * i) << "slot " << i + 1;
    EXPECT_EQ(ws.CurrentSlot, 19);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WatchedFolderTest, DamagedJpegIsSkippedWithAStatusLineAndTheNextOneIsTaken) {
    ASSERT_TRUE(ws.InitCamera());
    const std::string bytes = PhotoBytes(90);
    watch.Write("broken.jpg", bytes.substr(0, bytes.size() - 40));
    Drop("good.jpg", 120);
    Poll(4);
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_FALSE(view.statusLines.empty());
    EXPECT_NE(view.statusLines.front().find("[broken.jpg]"), std::string::npos);
    EXPECT_EQ(SlotRed(0), 120);
    EXPECT_EQ(ws.CurrentSlot, 1);
}

TEST_F(WatchedFolderTest, PhotographsBeyondTheFilledLastSlotStayInTheFolderAndAreCounted) {
    ASSERT_TRUE(ws.InitCamera());
    for (int i = 1; i <= 5; ++i) Drop("p" + std::to_string(i) + ".jpg", 30 * i);
    const std::string fourth = watch.Read("p4.jpg");
    Poll(8);
    EXPECT_EQ(SlotRed(0), 30);
    EXPECT_EQ(SlotRed(1), 60);
    EXPECT_EQ(SlotRed(2), 90);
    EXPECT_FALSE(fs::exists(CaptureFile(4)));
    EXPECT_EQ(watch.Read("p4.jpg"), fourth);
    EXPECT_TRUE(fs::exists(watch.File("p5.jpg")));
    EXPECT_NE(Status().find("写真 2 枚"), std::string::npos) << Status();
    EXPECT_TRUE(prompter.shown.empty());
    // Going back to a slot ends the refusal: the next photograph replaces its picture.
    ws.CurrentSlot = 1;
    Poll(1);
    ws.CurrentSlot = 2;
    Drop("p6.jpg", 180);
    Poll(2);
    EXPECT_EQ(SlotRed(2), 180);
}

TEST_F(WatchedFolderTest, FolderRemovedWhileWatchedLosesTheCamera) {
    ASSERT_TRUE(ws.InitCamera());
    fs::remove_all(watch.Path());
    Poll(2);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    ws.CloseCamera();
}

TEST_F(WatchedFolderTest, MissingFolderAtOpenSaysSoAndIsNotReady) {
    for (const std::string& setting : {watch.File("missing"), std::string()}) {
        SCOPED_TRACE(setting);
        WriteSettings("WATCH_DIR=" + setting + "\n");
        prompter.shown.clear();
        EXPECT_FALSE(ws.InitCamera());
        EXPECT_FALSE(ws.CameraReady);
        EXPECT_FALSE(view.timerRunning);
        ASSERT_EQ(prompter.Ids(), std::vector<int>{195});
        EXPECT_NE(prompter.shown[0].text.find("[" + setting + "]"), std::string::npos);
    }
}

TEST_F(WatchedFolderTest, CaptureButtonWaitsForTheNextPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    ASSERT_TRUE(ws.TakePhoto());
    EXPECT_EQ(ws.CaptureEnabled, 0);
    EXPECT_NE(Status().find(watch.Path()), std::string::npos);
    Drop("shot.jpg", 40);
    Poll(2);
    EXPECT_EQ(SlotRed(0), 40);
    EXPECT_EQ(ws.CaptureEnabled, 1);
}

TEST_F(WatchedFolderTest, ItsOwnCaptureAndSlotFilesInTheWatchedFolderAreNoPhotographs) {
    ws.CaptureFolder = watch.Path();
    ws.SlotPaths[0] = watch.File("slot1.jpg");
    ASSERT_TRUE(ws.InitCamera());
    Drop("shot.jpg", 60);
    Poll(10);
    EXPECT_EQ(RedStepOf(watch.File("slot1.jpg")), 60);
    EXPECT_EQ(ws.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.SlotPaths[1]));
}

TEST_F(WatchedFolderTest, NamedPipesArrivingInTheFolderAreNoPhotographs) {
    ASSERT_TRUE(ws.InitCamera());
    // One made elsewhere and moved in, one made in the folder and closed after writing.
    ASSERT_EQ(mkfifo(site.File("moved.jpg").c_str(), 0600), 0);
    fs::rename(site.File("moved.jpg"), watch.File("moved.jpg"));
    ASSERT_EQ(mkfifo(watch.File("written.jpg").c_str(), 0600), 0);
    const int writer = open(watch.File("written.jpg").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    close(writer);
    Drop("good.jpg", 120);
    // Reading a pipe would wait for a writer for ever, and the next photograph with it.
    EXPECT_TRUE(RunWithinSeconds(10, [&] {
        Poll(6);
        return SlotRed(0) == 120 && ws.CurrentSlot == 1 && !fs::exists(ws.SlotPaths[1]) &&
               prompter.shown.empty();
    }));
}

TEST_F(WatchedFolderTest, ALinkDroppedIntoTheFolderIsNoPhotograph) {
    ASSERT_TRUE(ws.InitCamera());
    // Another user's link to a photograph of this user's, outside the shared folder.
    const TempFolder privateFolder;
    const std::string privatePhoto = privateFolder.Write("private.jpg", PhotoBytes(200));
    fs::create_symlink(privatePhoto, site.File("link.jpg"));
    fs::rename(site.File("link.jpg"), watch.File("link.jpg"));
    fs::create_symlink(privatePhoto, watch.File("made-here.jpg"));
    Drop("good.jpg", 120);
    Poll(6);
    EXPECT_EQ(SlotRed(0), 120);
    EXPECT_EQ(ws.CurrentSlot, 1);
    EXPECT_FALSE(fs::exists(ws.SlotPaths[1]));
    EXPECT_FALSE(fs::exists(CaptureFile(2)));
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
