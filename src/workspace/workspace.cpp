#include "workspace/workspace.h"

#include <algorithm>
#include <span>

#include "base/file_system.h"
#include "base/stray_temporaries.h"
#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/capture_file.h"
#include "ports/clock.h"
#include "ports/view_host.h"

namespace {
constexpr size_t kTextCapacity = 260;
constexpr const char* kCaptureFolderName = "capture";
}  // namespace

Workspace::Workspace(const Ports& givenPorts)
    : ports(givenPorts), folders(ProgramFolders::OfThisRun()) {
    const SettingsFile settings = Settings();
    capture.CaptureType = settings.ReadInt("CAPTURE", "CAPTURE_TYPE", -1);

    std::string folder = settings.ReadText("CAPTURE", "CAPTURE_DIR", "", kPathCapacity);
    if (folder.empty()) folder = kCaptureFolderName;
    capture.CaptureFolder = SettingFolder(folders.ExeFolder, folder);

    controller.AutoForward = settings.ReadInt("CAPTURE", "AUTO_FORWARD", 1);
    display.ShowShotMs =
        std::clamp(settings.ReadInt("CAPTURE", "SHOW_SHOT_MS", DisplayBuffer::kDefaultShowShotMs),
                   0, DisplayBuffer::kLongestShowShotMs);
    controller.FixRatio = settings.ReadInt("PICTURE", "FIX_RATIO", 1);
    const int keptWidth = settings.ReadInt("PICTURE", "KEPT_WIDTH", 0);
    const int keptHeight = settings.ReadInt("PICTURE", "KEPT_HEIGHT", 0);
    if (keptWidth > 0 && keptHeight > 0 && PictureSizeHoldable(keptWidth, keptHeight)) {
        controller.SizeKept = true;
        controller.TypedWidth = keptWidth;
        controller.TypedHeight = keptHeight;
    }

    if (!IsDirectory(capture.CaptureFolder)) {
        Tell(167, MessageButtons::Ok, {folder, kCaptureFolderName});
        capture.CaptureFolder = JoinPath(folders.ExeFolder, kCaptureFolderName);
        // The message promises the photographs a place there.
        MakeFolder(capture.CaptureFolder);
    }
    // Writes cut short by a killed run of the program.
    RemoveStrayTemporaries(std::span(&folders.SettingsPath, 1));
    RemoveStrayTemporariesIn(capture.CaptureFolder);
    StartSession();
}

Workspace::~Workspace() = default;

std::time_t Workspace::Now() const {
    return ports.clock != nullptr ? ports.clock->Now() : std::time(nullptr);
}

SettingsFile Workspace::Settings() const {
    return SettingsFile(folders.SettingsPath, [this](const std::string& path) {
        if (folders.SettingsWriteFailureTold) return;
        folders.SettingsWriteFailureTold = true;
        Tell(201, MessageButtons::Ok, {path});
    });
}

void Workspace::StartUp(ViewHost* view, bool restorePrevious) {
    View = view;
    controller.ControllerWindow = View->CreateController(*this);
    InitPictureSurfaces();
    PrepareBrowser();

    if (capture.CaptureType == -1) {
        if (Tell(169, MessageButtons::YesNo, {}, MessageAnswer::Yes) == MessageAnswer::Yes) {
            controller.ShowRatio(pictureSettings.DefaultWidth, pictureSettings.DefaultHeight);
            controller.Show();
            View->PostCommand(32794);
            return;
        }
        if (Tell(164, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
            OpenSettings();
        }
    } else if (FindCameraType(capture.CaptureType) != nullptr && !InitCamera()) {
        if (Tell(133, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
            OpenSettings();
        }
    }

    const SettingsFile settings = Settings();
    const std::string previousStamp =
        settings.ReadText("PREVIOUS", "START_TIME", "", kTextCapacity);
    const std::string previousPage = settings.ReadText("PREVIOUS", "HTML_PATH", "", kPathCapacity);
    // The page comes back also when nothing was shot on it yet.
    const bool restored = restorePrevious && !previousStamp.empty() &&
                          IsRegularFile(previousPage) && LoadPage(previousPage, false);
    if (restored) {
        ContinueSession(previousStamp, previousPage);
        // On the slot last worked on.
        GoToSlot(settings.ReadInt("PREVIOUS", "SLOT", 1) - 1);
        capture.ShotExists = TrimCaptureFor(openPage.CurrentSlot).empty() ? 0 : 1;
    } else {
        // No page goes with the new stamp: the old page must not continue under it.
        RecordSession("");
    }

    controller.ShowRatio(pictureSettings.DefaultWidth, pictureSettings.DefaultHeight);
    controller.Show();
}

void Workspace::ShutDown() {
    const SettingsFile settings = Settings();
    settings.WriteText("PICTURE", "FIX_RATIO", controller.FixRatio != 0 ? "1" : "0");
    settings.WriteText("CAPTURE", "AUTO_FORWARD", controller.AutoForward != 0 ? "1" : "0");
    if (!session.SessionPage.empty() && openPage.SlotCount > 0)
        settings.WriteInt("PREVIOUS", "SLOT", openPage.CurrentSlot + 1);
    if (View != nullptr && controller.ControllerWindow != nullptr) View->DestroyController();
    controller.ControllerWindow = nullptr;
    ReleasePictureSurfaces();
    ReleaseBrowser();
    CloseCamera();
}

std::string Workspace::CaptureFileName() const {
    return CaptureFileNameFor(openPage.CurrentSlot);
}

std::string Workspace::CaptureFileNameFor(int slot) const {
    return ExistingCaptureFile(capture.CaptureFolder, capture.SessionStamp, slot);
}

void Workspace::StartSession() {
    // Whether a session started in the same second has the stamp already is settled by the
    // first capture file (CaptureFile), which is where sharing it would do harm.
    capture.SessionStamp = MakeTimeStamp(Now());
    session.SessionStampOwned = false;
    session.SessionPage.clear();
}

void Workspace::ContinueSession(const std::string& stamp, const std::string& page) {
    capture.SessionStamp = stamp;
    session.SessionStampOwned = true;
    session.SessionPage = page;
    RecordSessionPage();
    // The stored session's history is the one Undo and Redo walk from now on, and it knows
    // which slot pictures the session's edits made.
    for (int slot = 0;
         slot < openPage.SlotCount && slot < static_cast<int>(openPage.SlotPaths.size()); ++slot) {
        if (PageHistory().StepEdited(slot, 0))
            edits.SlotEdits.Edited(openPage.SlotPaths[static_cast<size_t>(slot)]);
    }
    ShowHistoryState();
}

void Workspace::TakeSessionStamp(const std::string& stamp) {
    const std::string earlier = capture.SessionStamp;
    capture.SessionStamp = stamp;
    session.SessionStampOwned = true;
    // The stamp is this session's now: another session of the same second may have named
    // it for its page before.
    RecordSessionPage();
    if (stamp == earlier) return;
    // The stored session follows, unless another session has been stored since.
    const SettingsFile settings = Settings();
    if (settings.ReadText("PREVIOUS", "START_TIME", "", std::string::npos) == earlier &&
        settings.ReadText("PREVIOUS", "HTML_PATH", "", std::string::npos) == session.SessionPage) {
        RecordSession(session.SessionPage);
    }
}

bool Workspace::RecordSession(const std::string& page) {
    session.SessionPage = page;
    return Settings().WriteTexts("PREVIOUS",
                                 {{"HTML_PATH", page}, {"START_TIME", capture.SessionStamp}});
}

void Workspace::DrawView() {
    // Does nothing before StartUp has set a view or while the display holds no picture, so callers
    // need not check.
    if (View != nullptr && display.Display.HoldsPicture()) View->Redraw();
}

void Workspace::FitSlotToDisplay() {
    // The view shows the current slot from now on.
    display.HeldShotSlot = -1;
    display.Fit(slotPicture);
}
