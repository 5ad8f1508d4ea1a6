#include "workspace/workspace.h"

#include <cstdio>
#include <span>

#include "camera/camera.h"
#include "camera/camera_types.h"
#include "picture/stretch.h"
#include "ports/dialog_controls.h"
#include "ports/messages.h"
#include "ports/view_host.h"
#include "workspace/file_system.h"
#include "workspace/stray_temporaries.h"

namespace {
constexpr size_t kTextCapacity = 260;
constexpr const char* kCaptureFolderName = "capture";
}  // namespace

Workspace::Workspace(const Ports& givenPorts) : ports(givenPorts) {
    SessionStamp = MakeTimeStamp(Now());
    ExeFolder = ExecutableFolder();
    SettingsPath = JoinPath(ExeFolder, "vextrona.ini");
    TempFolder = SystemTempFolder();
    const SettingsFile settings = Settings();
    CaptureType = settings.ReadInt("CAPTURE", "CAPTURE_TYPE", -1);

    std::string folder = settings.ReadText("CAPTURE", "CAPTURE_DIR", "", kTextCapacity);
    if (folder.empty()) folder = kCaptureFolderName;
    // A bare name is a folder beside the program; anything with a separator is a path.
    CaptureFolder = folder.find('/') != std::string::npos ? folder : JoinPath(ExeFolder, folder);

    AutoForward = settings.ReadInt("CAPTURE", "AUTO_FORWARD", 1);
    FixRatio = settings.ReadInt("PICTURE", "FIX_RATIO", 1);

    if (!IsDirectory(CaptureFolder)) {
        Tell(167, MessageButtons::Ok, {folder, kCaptureFolderName});
        CaptureFolder = JoinPath(ExeFolder, kCaptureFolderName);
        // The message promises the photographs a place there.
        MakeFolder(CaptureFolder);
    }
    // Writes cut short by a killed run of the program.
    RemoveStrayTemporaries(std::span(&SettingsPath, 1));
    RemoveStrayTemporariesIn(CaptureFolder);
}

Workspace::~Workspace() = default;

MessageAnswer Workspace::Tell(int id, MessageButtons buttons,
                              std::initializer_list<std::string_view> args,
                              MessageAnswer defaultAnswer) {
    if (ports.prompter == nullptr) return defaultAnswer;
    return ports.prompter->Show({id, FormatMessage(id, args), buttons, defaultAnswer});
}

void Workspace::StartUp(ViewHost* view, bool restorePrevious) {
    View = view;
    ControllerWindow = View->CreateController(*this);
    InitPictureSurfaces();
    PrepareBrowser();

    if (CaptureType == -1) {
        if (Tell(169, MessageButtons::YesNo, {}, MessageAnswer::Yes) == MessageAnswer::Yes) {
            ControllerVisible = true;
            if (ControllerWindow != nullptr) {
                ShowRatioText(*ControllerWindow);
                ControllerWindow->ShowWindow(true);
            }
            View->PostCommand(32794);
            return;
        }
        if (Tell(164, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
            OpenSettings();
        }
    } else if (FindCameraType(CaptureType) != nullptr && !InitCamera()) {
        if (Tell(133, MessageButtons::YesNo, {}, MessageAnswer::No) == MessageAnswer::Yes) {
            OpenSettings();
        }
    }

    const SettingsFile settings = Settings();
    const std::string previousStamp =
        settings.ReadText("PREVIOUS", "START_TIME", "", kTextCapacity);
    const std::string previousPage = settings.ReadText("PREVIOUS", "HTML_PATH", "", kTextCapacity);
    const bool restored = restorePrevious && !previousStamp.empty() &&
                          AnyFileMatches(CaptureFolder, previousStamp + "_", ".JPG") &&
                          IsRegularFile(previousPage) && LoadPage(previousPage, false);
    if (restored) {
        SessionStamp = settings.ReadText("PREVIOUS", "START_TIME", SessionStamp, kTextCapacity);
        ShotExists = IsRegularFile(CaptureFileName()) ? 1 : 0;
    } else {
        settings.WriteText("PREVIOUS", "START_TIME", SessionStamp);
    }

    ControllerVisible = true;
    if (ControllerWindow != nullptr) {
        ShowRatioText(*ControllerWindow);
        ControllerWindow->ShowWindow(true);
    }
}

void Workspace::ShutDown() {
    const SettingsFile settings = Settings();
    settings.WriteText("PICTURE", "FIX_RATIO", FixRatio != 0 ? "1" : "0");
    settings.WriteText("CAPTURE", "AUTO_FORWARD", AutoForward != 0 ? "1" : "0");
    if (View != nullptr && ControllerWindow != nullptr) View->DestroyController();
    ControllerWindow = nullptr;
    ReleasePictureSurfaces();
    ReleaseBrowser();
    CloseCamera();
}

std::string Workspace::CaptureFileName() const {
    return CaptureFileNameFor(CurrentSlot);
}

std::string Workspace::CaptureFileNameFor(int slot) const {
    char number[16];
    std::snprintf(number, sizeof number, "_%04d", slot + 1);
    return JoinPath(CaptureFolder, SessionStamp + number + ".JPG");
}

void Workspace::DrawView() {
    if (View != nullptr && Display.HoldsPicture()) View->Redraw();
}

void Workspace::FitSlotToDisplay() {
    const int w = SlotWidth;
    const int h = SlotHeight;
    Display.Fill(kWhite);
    if (w <= 0 || h <= 0 || !Slot.HoldsPicture()) return;
    const long long W = DisplayWidth;
    const long long H = DisplayHeight;
    int targetWidth = DisplayWidth;
    int targetHeight = DisplayHeight;
    if (W * h > H * w) {
        targetWidth = static_cast<int>(H * w / h);
    } else {
        targetHeight = static_cast<int>(W * h / w);
    }
    StretchPicture(Slot, {0, 0, Slot.width, Slot.height}, Display,
                   {(DisplayWidth - targetWidth) / 2, (DisplayHeight - targetHeight) / 2,
                    targetWidth, targetHeight});
}
