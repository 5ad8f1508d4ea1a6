/*
 * Drives the window's camera calls against a simulated Nikon module, whose control block `sim`
 * tells it how to behave or fail. A test sets up the simulation, presses with TakePhoto or lets
 * the timer poll with Tick, and then looks at the capture folder, the page's slot, the boxes shown
 * and the driver's objects. TakePhoto returns before the outcome of the shot is known, so Settle
 * has to run before anything is checked. Waiting is counted by a fake sleeper, which lets the
 * tests compare time limits with exact numbers.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "camera/camera_types.h"
#include "camera/nikon_waits.h"
#include "nikon_fixture.h"
#include "ports/control_ids.h"
#include "support/polling_prompter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "<img src=one.jpg><img src=two.jpg><img src=three.jpg>\n";

class NikonCameraTest : public NikonFixture {
  protected:
    // A page of three slots and a ready camera.
    void Ready(bool withPage = true) {
        if (withPage) {
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(Load(kPage));
        }
        ASSERT_TRUE(ws.InitCamera());
        // Drops what opening the camera may have shown, so that a test compares only the boxes of
        // its own actions.
        prompter.shown.clear();
    }
    std::vector<std::string> CaptureFolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(ws.capture.CaptureFolder)) {
            // The slots' history folder beside the captures is none.
            if (!entry.is_regular_file()) continue;
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(NikonCameraTest, OpensTheModuleAndTheCameraAndStartsThePolling) {
    sim->capabilityRetries = 2;
    ASSERT_TRUE(ws.InitCamera());
    EXPECT_TRUE(ws.capture.CameraReady);
    EXPECT_TRUE(view.timerRunning);
    EXPECT_TRUE(Driver().NikonSourceOpen);
    ASSERT_NE(Driver().NikonSourceObject, nullptr);
    EXPECT_EQ(Driver().NikonSourceObject->Type(), maid::kSource);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NikonCameraTest, NoCameraIsMessage158) {
    sim->cameras = 0;
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{158});
}

TEST_F(NikonCameraTest, AModelWhoseModuleFileIsMissingIsNamedInTheMessage) {
    // The fixture puts a module file in place for type 2 only, so type 3 finds no D80_Mod.md3.
    ws.capture.CaptureType = 3;
    EXPECT_FALSE(ws.InitCamera());
    EXPECT_EQ(PlainTexts(), std::vector<std::string>{"\"" + home.File("nikon/D80_Mod.md3") +
                                                     "\" cannot be opened.\n"});
}

TEST_F(NikonCameraTest, APhotographIsStoredImportedAndTheNextSlotBecomesCurrent) {
    Ready();
    // Asked before the shot, because the import moves on to the next slot.
    const std::string capture = ws.CaptureFileName();
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(CaptureFolderFiles(),
              std::vector<std::string>{fs::path(capture).filename().string()});
    // FF D8 are the bytes every JPEG file starts with.
    EXPECT_EQ(site.Read("one.jpg").substr(0, 2), "\xff\xd8");
    // The width tells which photograph arrived: a.jpg is 64 wide, b.JPG 48.
    EXPECT_EQ(ws.slotPicture.TrimSourceWidth, 64);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(Driver().NikonSourceOpen);
    // The object opened for the photograph must be gone once the transfer is over, or a later shot
    // could meet it again.
    EXPECT_TRUE(Driver().NikonSourceObject->children.empty());

    // The next photograph of the folder, in name order.
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_EQ(CaptureFolderFiles().size(), 2u);
    EXPECT_EQ(ws.slotPicture.TrimSourceWidth, 48);
    EXPECT_EQ(ws.openPage.CurrentSlot, 2);
}

TEST_F(NikonCameraTest, AFileInThreePiecesIsWrittenOnceAfterTheLast) {
    Ready();
    // Without moving on, the slot stays current, so CaptureFileName and CaptureFile still mean
    // this shot's file after Settle.
    ws.controller.AutoForward = 0;
    sim->pieces = 3;
    struct Seen {
        std::string path;
        std::vector<bool> existed;
    } seen{ws.CaptureFileName(), {}};
    sim->afterPieceUser = &seen;
    // The lambda captures nothing and gets its state through the user pointer; `seen` therefore
    // has to live until Settle has returned.
    sim->afterPiece = [](int, void* user) {
        auto* s = static_cast<Seen*>(user);
        s->existed.push_back(fs::exists(s->path));
    };
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_EQ(seen.existed, (std::vector<bool>{false, false, false}))
        << "the window stores the photograph once the transfer has ended";
    EXPECT_EQ(CaptureFile(), Photo("a.jpg"));
}

TEST_F(NikonCameraTest, ImageRowsGoToTheFirstFreeRawFileOfTheCaptureFolder) {
    Ready();
    fs::path folder(ws.capture.CaptureFolder);
    for (const char* name : {"Image001.raw", "Image002.raw"}) {
        // Opening for writing creates an empty file, closed at the end of the loop body. With 001
        // and 002 taken, 003 is the first free number.
        FileHandle file = OpenFile((folder / name).string(), "wb");
    }
    sim->deliverRows = 1;
    sim->pieces = 2;
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    const std::string photo = Photo("a.jpg");
    // Rows are 1024 bytes and the last one is filled up, so the count is rounded up: 2500 bytes
    // would make 3 rows and a file of 3072.
    const size_t rows = (photo.size() + 1023) / 1024;
    ASSERT_TRUE(fs::exists(folder / "Image003.raw"));
    EXPECT_EQ(fs::file_size(folder / "Image003.raw"), rows * 1024);
    EXPECT_FALSE(fs::exists(ws.CaptureFileName()));
}

TEST_F(NikonCameraTest, AThumbnailOnlyItemIsAFailedShotAndTheNextPressShoots) {
    Ready();
    ws.controller.AutoForward = 0;
    ws.UpdateController();
    sim->thumbnailOnly = 1;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    // The shot fails before any transfer is started.
    EXPECT_EQ(sim->acquisitions, 0);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
    EXPECT_TRUE(CaptureFolderFiles().empty());
    EXPECT_TRUE(Driver().NikonSourceObject->children.empty());

    // The next press meets its own photograph, not the thumbnail's item.
    sim->thumbnailOnly = 0;
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    // The failed shot has used up a.jpg in the simulation, so the next one delivers b.JPG.
    EXPECT_EQ(CaptureFile(), Photo("b.JPG"));
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(NikonCameraTest, AThumbnailFromTheCamerasOwnButtonLeavesCaptureOn) {
    Ready();
    ws.controller.AutoForward = 0;
    ws.UpdateController();
    sim->thumbnailOnly = 1;
    sim->pressShutter = 1;
    // Nobody pressed in the window, so it is the poll of this tick that finds the item. Capture
    // has to stay enabled although no photograph comes of it.
    Tick();
    EXPECT_EQ(sim->acquisitions, 0);
    EXPECT_TRUE(CaptureFolderFiles().empty());
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(view.controller.Enabled(control::kCapture));
    sim->thumbnailOnly = 0;
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_EQ(CaptureFile(), Photo("b.JPG"));
}

TEST_F(NikonCameraTest, NoPhotographWithinTenSecondsIsMessage135) {
    Ready();
    sim->neverPhotograph = 1;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    // The fake sleeper adds up the waits asked for. The upper bound leaves room for the other
    // short waits of a shot but not for another second.
    EXPECT_GE(sleeper.total, 10000);
    EXPECT_LT(sleeper.total, 11000);
    // Running out of time closes the source, yet capture stays enabled, unlike after a lost
    // camera.
    EXPECT_FALSE(Driver().NikonSourceOpen);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
}

TEST_F(NikonCameraTest, AFailedDownloadKeepsTheEarlierCapture) {
    Ready();
    ws.controller.AutoForward = 0;
    ASSERT_TRUE(ws.TakePhoto());
    Settle();
    // Both shots aim at the same file because AutoForward is off, so a failed second one could
    // damage the first.
    const std::string earlier = CaptureFile();
    sim->failDownload = 1;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(CaptureFile(), earlier);
    EXPECT_TRUE(Driver().NikonSourceObject->children.empty());
}

TEST_F(NikonCameraTest, ACaptureThatCannotBeStoredFailsAndKeepsTheEarlierOne) {
    Ready();
    ws.controller.AutoForward = 0;
    ASSERT_TRUE(ws.TakePhoto());
    Settle();
    const std::string earlier = CaptureFile();
    // A capture folder that is a file: not even root can write into it.
    const std::string folder = ws.capture.CaptureFolder;
    ws.capture.CaptureFolder = photos.File("a.jpg");
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    // Put back only after Settle, since the storing happens there, and before CaptureFile, which
    // looks in the folder set at that moment.
    ws.capture.CaptureFolder = folder;
    EXPECT_EQ(CaptureFile(), earlier);
    // One file means that the failed attempt left no partial one beside the earlier capture.
    EXPECT_EQ(CaptureFolderFiles().size(), 1u);
}

TEST_F(NikonCameraTest, PiecesPastTheAnnouncedTotalAreRefused) {
    Ready();
    sim->pieces = 2;
    sim->overflowBytes = 100;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    EXPECT_EQ(sim->lastDeliveryResult, maid::kDataNotStored);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{135});
    // The refusal drops the whole photograph, including the piece that still fitted.
    EXPECT_TRUE(CaptureFolderFiles().empty());
}

TEST_F(NikonCameraTest, TheTotalOfTheFirstPieceHoldsForTheWholeTransfer) {
    Ready();
    ws.controller.AutoForward = 0;
    const std::string photo = Photo("a.jpg");
    const auto bytes = reinterpret_cast<const uint8_t*>(photo.data());
    const auto size = static_cast<uint32_t>(photo.size());
    const uint32_t half = size / 2;
    constexpr uint32_t kFile = maid::kDataFile | maid::kDataImage;
    // Later pieces that announce a smaller or a huge total change nothing.
    const NikonSimPiece pieces[] = {{kFile, size, half, 0, 0, bytes},
                                    {kFile, 10, 1, 0, 0, bytes + half},
                                    {kFile, 0xFFFFFFFF, size - half - 1, 0, 0, bytes + half + 1}};
    sim->scriptedPieces = pieces;
    sim->scriptedCount = 3;
    EXPECT_TRUE(ws.TakePhoto());
    Settle();
    EXPECT_EQ(sim->lastDeliveryResult, maid::kOk);
    EXPECT_EQ(CaptureFile(), photo);
}

TEST_F(NikonCameraTest, RowsAnnouncedBeyondWhatMemoryHoldsAreRefused) {
    Ready();
    const uint8_t row[4] = {};
    // Only four bytes really exist behind the huge total, so the refusal must come from the
    // announced size, before anything is copied.
    const NikonSimPiece pieces[] = {{maid::kDataImage, 0xFFFFFFFF, 0, 1, 4, row}};
    sim->scriptedPieces = pieces;
    sim->scriptedCount = 1;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    EXPECT_EQ(sim->lastDeliveryResult, maid::kOutOfMemory);
    EXPECT_EQ(PlainTexts(), std::vector<std::string>{"There is not enough memory."});
    EXPECT_TRUE(CaptureFolderFiles().empty());
}

TEST_F(NikonCameraTest, APhotographFromTheCamerasOwnButtonArrivesAtTheNextTick) {
    Ready();
    sim->pressShutter = 1;
    // The poll finds the photograph and takes it the same way as a pressed one: stored, imported,
    // next slot current.
    Tick();
    EXPECT_EQ(CaptureFolderFiles().size(), 1u);
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(Driver().NikonSourceOpen);
    EXPECT_FALSE(Driver().NikonImageReady);
}

TEST_F(NikonCameraTest, APhotographWithNoPageOpenIsNotStoredAndTheDriverIsIdleAgain) {
    Ready(false);
    sim->pressShutter = 1;
    Tick();
    // The piece is still accepted from the camera, which ends the transfer; only the storing is
    // left out, as there is no slot to store for.
    EXPECT_EQ(sim->deliveredPieces, 1);
    EXPECT_TRUE(CaptureFolderFiles().empty());
    EXPECT_TRUE(Driver().NikonSourceOpen);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NikonCameraTest, AnUnpluggedCameraIsMessage172AndItsObjectsAreClosed) {
    Ready();
    sim->unplugNow = 1;
    Tick();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{172});
    EXPECT_FALSE(ws.capture.CameraReady);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_TRUE(Driver().ModuleNode()->children.empty());
    EXPECT_EQ(Driver().NikonSourceObject, nullptr);
    // A lost camera is known at the press itself, so this returns false at once instead of failing
    // later with message 135.
    EXPECT_FALSE(ws.TakePhoto());
}

TEST_F(NikonCameraTest, UnpluggingInTheMiddleOfADeliveryLosesNothingAndFreesLater) {
    Ready();
    ws.controller.AutoForward = 0;
    ASSERT_TRUE(ws.TakePhoto());
    Settle();
    const std::string earlier = CaptureFile();
    sim->pieces = 3;
    sim->unplugAfterPiece = 2;
    EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
    Settle();
    // The loss is reported first, then the shot that failed because of it.
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{172, 135}));
    EXPECT_EQ(ws.capture.CaptureEnabled, 0) << "lost until reconnected";
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
    EXPECT_EQ(CaptureFile(), earlier);
    EXPECT_TRUE(Driver().ModuleNode()->children.empty());
    EXPECT_EQ(Driver().NikonItemObject, nullptr);
    // The fixture's destructor closes the camera once more, so closing has to work on one already
    // lost or closed.
    ws.CloseCamera();
    EXPECT_TRUE(PlainTexts().empty());
}

// Every command of the module added up.
int ModuleCalls(const NikonSimControl& sim) {
    int calls = 0;
    for (const int count : sim.commandCalls) calls += count;
    return calls;
}

// Whichever stage hangs, the driver waits that stage's limit once, gives the camera up and leaves
// the slot's picture alone.
TEST_F(NikonCameraTest, AModuleThatStopsAnsweringDuringAShotIsALostCamera) {
    struct Case {
        const char* stage;
        uint32_t command;
        uint32_t param;
        int limit;
    };
    const Case cases[] = {
        {"the shutter", maid::kCapStart, maid::kCapCapture, nikon_wait::kCaptureMs},
        {"the transfer", maid::kCapStart, maid::kCapAcquire, nikon_wait::kTransferMs},
        {"the search for the item", maid::kCapGet, 0, nikon_wait::kCommandMs},
    };
    ASSERT_TRUE(Load(kPage));
    ws.controller.AutoForward = 0;
    // Each case on a module of its own: the objects a stopped module holds stay with it.
    int captureType = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Types 3, 4 and 5 have module files of their own. Loading a file that is already loaded
        // would return the same library, with the stall of the case before still set in it.
        ws.capture.CaptureType = captureType++;
        const std::string copy =
            home.File("nikon/" + std::string(FindCameraType(ws.capture.CaptureType)->moduleFile));
        fs::copy_file(VEXTRONA_NIKON_SIM, copy);
        // The driver opens the same path later and gets this same library, so the control block
        // found here also steers the driver's module.
        void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        NikonSimControl& stopping =
            *reinterpret_cast<NikonSimControlFunction>(dlsym(library, kNikonSimControlName))();
        ASSERT_TRUE(ws.InitCamera());
        ws.UpdateController();
        prompter.shown.clear();
        const std::string before = site.Read("one.jpg");
        // Opening the camera may have waited too; only the shot's waits are to count.
        sleeper.total = 0;
        // Set only now, because a module stalled earlier could keep InitCamera from succeeding.
        stopping.stalledCommand = c.command;
        stopping.stalledParam = c.param;

        EXPECT_TRUE(ws.TakePhoto()) << "the camera's answer comes later";
        Settle();
        // Exactly the limit: no second wait follows on the module that has stopped.
        EXPECT_EQ(sleeper.total, c.limit);
        EXPECT_EQ(prompter.Ids(), (std::vector<int>{172, 135}));
        EXPECT_FALSE(ws.capture.CameraReady);
        EXPECT_FALSE(view.timerRunning);
        EXPECT_EQ(ws.capture.CaptureEnabled, 0);
        EXPECT_FALSE(view.controller.Enabled(control::kCapture));
        EXPECT_TRUE(site.Read("one.jpg") == before);

        // Lost stays lost: neither a press nor the timer reaches the module again.
        const int calls = ModuleCalls(stopping);
        // The sum over all commands is compared, so a call of any kind would show.
        EXPECT_FALSE(ws.TakePhoto());
        Tick();
        EXPECT_EQ(ModuleCalls(stopping), calls);
        prompter.shown.clear();
        ws.CloseCamera();
        EXPECT_TRUE(PlainTexts().empty()) << "a module that does not answer is not closed";
        // Gives back the test's own hold on the library, after the camera has been closed.
        dlclose(library);
    }
}

TEST_F(NikonCameraTest, ABoxOfAPollIsShownOnTheWindowWhileTheTimerPollsOn) {
    PollingPrompter polling(ws);
    ws.ports.prompter = &polling;
    Ready();
    // Opening may already have polled, so the counts below are relative to this one.
    const int polls = sim->commandCalls[maid::kAsync];
    sim->warmUpNow = 1;
    Tick();
    // The box waits on the window, not in the poll: the tick during it polls once more.
    EXPECT_EQ(sim->commandCalls[maid::kAsync], polls + 2);
    ASSERT_EQ(polling.shown.size(), 1u);
    EXPECT_EQ(polling.shown[0].text, "Event_WarmingUp to Module object is not supported.\n");
    Tick();
    EXPECT_EQ(sim->commandCalls[maid::kAsync], polls + 3) << "the next tick polls";
    // The fixture's destructor closes the camera after `polling` is gone. Closing here and
    // restoring the fixture's prompter keeps it from using a dead object.
    ws.CloseCamera();
    ws.ports.prompter = &prompter;
}

}  // namespace
