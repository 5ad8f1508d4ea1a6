/*
 * Checks that QtWindowQueue runs posted work later, in order and on the application's thread, and
 * that the event loop keeps answering while a simulated camera holds a transfer still. The camera
 * fixtures put the queue into the workspace's ports and let a QTimer call PollCamera; a test then
 * stalls a transfer, spins the loop, lets the transfer go and waits for the slot's picture. Posted
 * work and timers need a running event loop, so the tests wait through RunEventsUntil rather than
 * sleep, and a QCoreApplication must exist first.
 */
#include "platform/qt_window_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "camera/canon_sim.h"
#include "camera/gphoto_camera.h"
#include "camera/gphoto_fixture.h"
#include "camera/nikon_fixture.h"
#include "support/event_loop_probe.h"

namespace {

namespace fs = std::filesystem;

// Runs the event loop until `done` holds or `timeoutMs` has passed; whether it holds.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Checked after `done`, so a condition that already holds succeeds even with a timeout of
        // 0.
        if (clock.elapsed() >= timeoutMs) return false;
        // The 5 ms limit keeps a steady stream of events from delaying the next look at `done` and
        // the clock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST(QtWindowQueueTest, WorkPostedFromAnotherThreadRunsOnTheWindowsThreadInOrderAndLater) {
    QtWindowQueue queue;
    std::vector<int> ran;
    std::vector<bool> onWindowThread;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) {
            // `i` is copied because the loop has ended by the time the work runs. The vectors need
            // no lock: only the window's thread touches them.
            queue.Post([&, i] {
                ran.push_back(i);
                onWindowThread.push_back(QThread::currentThread() ==
                                         QCoreApplication::instance()->thread());
            });
        }
    });
    // Joining first puts 0, 1 and 2 in the queue before 3, which makes the expected order certain.
    poster.join();
    queue.Post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty()) << "posting never runs the work at once";
    EXPECT_TRUE(RunEventsUntil([&] { return ran.size() == 4; }, 2000));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(onWindowThread, (std::vector<bool>{true, true, true}));
}

// The libgphoto2 camera driven from the window's event loop as the view drives it: its
// timer asks the camera to look, and the results come back as queued calls.
class WindowDuringTransferTest : public GphotoFixture {
  protected:
    WindowDuringTransferTest() {
        ws.ports.windowQueue = &queue;
        QObject::connect(&pollTimer, &QTimer::timeout, [this] { ws.PollCamera(); });
        pollTimer.start(kGphotoPollPeriodMs);
    }
    // The workspace belongs to the base class and outlives the queue and timer declared here, so
    // the camera is closed while both still exist.
    ~WindowDuringTransferTest() override { ws.CloseCamera(); }

    bool Stalling() const { return fs::exists(cable.File("vextrona-sim-stalling")); }

    QtWindowQueue queue;
    QTimer pollTimer;
};

TEST_F(WindowDuringTransferTest, TheWindowAnswersWhileTheCameraStallsATransfer) {
    Behave("stall-transfer");
    ASSERT_TRUE(ws.InitCamera());
    EventLoopProbe probe;
    ASSERT_TRUE(ws.TakePhoto());
    ASSERT_TRUE(RunEventsUntil([&] { return Stalling(); }, 5000));
    // Drops the ticks counted before the stall, so that only those during it matter.
    probe.Reset();
    // The condition never holds, so this simply runs the loop for 300 ms.
    RunEventsUntil([] { return false; }, 300);
    // Still stalled at the end, so the ticks counted since the reset fell within the stall.
    EXPECT_TRUE(Stalling());
    EXPECT_GT(probe.Ticks(), 0) << "the event loop answered while the transfer stood still";
    Behave("");
    EXPECT_TRUE(RunEventsUntil([&] { return fs::exists(ws.openPage.SlotPaths[0]); }, 5000));
    EXPECT_EQ(SlotRed(0), 50);
    EXPECT_TRUE(prompter.shown.empty());
}

// The simulated Canon SDK driven from the window's event loop as the view drives it.
class WindowDuringCanonTransferTest : public CameraFixture {
  protected:
    WindowDuringCanonTransferTest() : CameraFixture(1, 1) {
        WritePhoto(photos.File("1.jpg"), 50);
        ws.capture.CaptureFolder = home.File("capture");
        fs::create_directories(ws.capture.CaptureFolder);
        ws.ports.windowQueue = &queue;
        // Only connected here: the period comes from the driver, which is there once InitCamera
        // has succeeded, so the test starts the timer.
        QObject::connect(&pollTimer, &QTimer::timeout, [this] { ws.PollCamera(); });
    }
    ~WindowDuringCanonTransferTest() override { ws.CloseCamera(); }

    TempFolder photos;
    // Takes the path of `photos`, which must therefore be declared first.
    CanonSim sim{photos.Path()};
    QtWindowQueue queue;
    QTimer pollTimer;
};

TEST_F(WindowDuringCanonTransferTest, TheWindowAnswersWhileTheCanonSdkStallsATransfer) {
    sim.StallDownload(true);
    ASSERT_TRUE(ws.InitCamera());
    pollTimer.start(ws.capture.CameraDriver->PollPeriodMs());
    EventLoopProbe probe;
    ASSERT_TRUE(ws.TakePhoto());
    ASSERT_TRUE(RunEventsUntil([&] { return sim.Stalling(); }, 5000));
    probe.Reset();
    RunEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(sim.Stalling());
    EXPECT_GT(probe.Ticks(), 0) << "the event loop answered while the transfer stood still";
    sim.StallDownload(false);
    EXPECT_TRUE(RunEventsUntil([&] { return fs::exists(ws.openPage.SlotPaths[0]); }, 5000));
    EXPECT_EQ(SlotRed(0), 50);
    EXPECT_TRUE(fs::exists(CaptureFile(1)));
    EXPECT_TRUE(prompter.shown.empty());
}

// The simulated Nikon module driven from the window's event loop as the view drives it, its
// waits passing in real time.
class WindowDuringNikonTransferTest : public NikonFixture {
  protected:
    WindowDuringNikonTransferTest() {
        ws.ports.windowQueue = &queue;
        ws.ports.sleeper = nullptr;
        QObject::connect(&pollTimer, &QTimer::timeout, [this] { ws.PollCamera(); });
    }
    ~WindowDuringNikonTransferTest() override { ws.CloseCamera(); }

    // The simulator's field is a plain int; atomic_ref lets the test poll it while another thread
    // may change it.
    bool Stalling() const { return std::atomic_ref<int>(sim->stalling) != 0; }

    QtWindowQueue queue;
    QTimer pollTimer;
};

TEST_F(WindowDuringNikonTransferTest, TheWindowAnswersWhileTheNikonModuleStallsATransfer) {
    ASSERT_TRUE(Load("<img src=one.jpg>\n"));
    ASSERT_TRUE(ws.InitCamera());
    pollTimer.start(ws.capture.CameraDriver->PollPeriodMs());
    // Set before the photo is taken, so the transfer cannot slip through before the stall.
    std::atomic_ref<int>(sim->stallTransfer) = 1;
    EventLoopProbe probe;
    ASSERT_TRUE(ws.TakePhoto());
    ASSERT_TRUE(RunEventsUntil([&] { return Stalling(); }, 5000));
    probe.Reset();
    RunEventsUntil([] { return false; }, 300);
    EXPECT_TRUE(Stalling());
    EXPECT_GT(probe.Ticks(), 0) << "the event loop answered while the transfer stood still";
    std::atomic_ref<int>(sim->stallTransfer) = 0;
    EXPECT_TRUE(RunEventsUntil([&] { return fs::exists(ws.openPage.SlotPaths[0]); }, 5000));
    // FF D8 are the two bytes that open a JPEG file.
    EXPECT_EQ(site.Read("one.jpg").substr(0, 2), "\xff\xd8");
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
