#include <cctype>
#include <string>
#include <string_view>

#include "camera/camera.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "ports/dialogs.h"
#include "ports/messages.h"
#include "ports/view_host.h"
#include "workspace/field_number.h"
#include "workspace/file_system.h"
#include "workspace/workspace.h"

namespace {

constexpr size_t kPathCapacity = 259;
constexpr int kCameraCount = control::kCameraLast - control::kCameraNone + 1;
constexpr int kQualityCount = control::kQualityLast - control::kQualityFirst + 1;

// The index of the first checked button of the group starting at `first`; 0 when none is.
int FirstChecked(const DialogControls& dialog, int first, int count) {
    for (int i = 0; i < count; ++i) {
        if (dialog.Checked(first + i)) return i;
    }
    return 0;
}

// `value` when it names a button of a group of `count`, else the group's first button.
int ButtonIndex(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string FolderField(const DialogControls& dialog) {
    std::string text = dialog.Text(control::kCaptureFolder);
    if (text.size() > kPathCapacity) text.resize(kPathCapacity);
    return text;
}

}  // namespace

void Workspace::OpenSettings() {
    if (ports.dialogs != nullptr) ports.dialogs->RunSettingsDialog(*this);
}

void Workspace::LoadSettingsDialog(DialogControls& dialog) {
    dialog.SetChecked(control::kCameraNone + ButtonIndex(CaptureType, kCameraCount), true);
    dialog.SetText(control::kCaptureFolder, CaptureFolder);
    dialog.SetText(control::kWidth, std::to_string(DefaultWidth));
    dialog.SetText(control::kHeight, std::to_string(DefaultHeight));
    dialog.SetChecked(control::kQualityFirst + ButtonIndex(QualityIndex, kQualityCount), true);
    dialog.SetChecked(control::kShowInBrowser, UpdateBrowser != -1);
    dialog.SetChecked(control::kRefreshBrowser, UpdateBrowser == 1);
    if (UpdateBrowser == -1) dialog.Enable(control::kRefreshBrowser, false);
}

void Workspace::BrowserCheckClicked(DialogControls& dialog) {
    dialog.Enable(control::kRefreshBrowser, dialog.Checked(control::kShowInBrowser));
}

void Workspace::BrowseCaptureFolder(DialogControls& dialog) {
    if (ports.dialogs == nullptr) return;
    const std::optional<std::string> chosen =
        ports.dialogs->ChooseFolder(std::string(MessageText(147)), CaptureFolder);
    if (!chosen || chosen->empty()) return;
    dialog.SetText(control::kCaptureFolder, chosen->substr(0, kPathCapacity));
}

void Workspace::ApplySettings(DialogControls& dialog) {
    const SettingsFile settings = Settings();

    // The same camera again retries one that is not ready.
    const int camera = FirstChecked(dialog, control::kCameraNone, kCameraCount);
    if (camera != CaptureType || (CaptureType > 0 && !CameraReady)) {
        if (CameraReady && CameraDriver != nullptr && CameraDriver->WantsPollTimer() &&
            View != nullptr) {
            View->StopPollTimer();
        }
        CloseCamera();
        CaptureType = camera;
        settings.WriteInt("CAPTURE", "CAPTURE_TYPE", CaptureType);
        if (CaptureType > 0) InitCamera();
        CaptureEnabled = CameraReady && SlotCount > 0 ? 1 : 0;
        if (ControllerWindow != nullptr) {
            ControllerWindow->Enable(control::kCapture, CaptureEnabled != 0);
        }
    }

    const std::string folder = FolderField(dialog);
    if (!SameIgnoringCase(folder, CaptureFolder)) {
        if (!folder.empty() && IsDirectory(folder)) {
            CaptureFolder = folder;
            settings.WriteText("CAPTURE", "CAPTURE_DIR", CaptureFolder);
        } else {
            Tell(168);
        }
    }

    const int quality = FirstChecked(dialog, control::kQualityFirst, kQualityCount);
    if (quality != QualityIndex) {
        QualityIndex = quality;
        settings.WriteInt("PICTURE", "JPEG_QUALITY", QualityIndex);
    }

    ControlsUpdating = true;
    const int width = SignedField(dialog, control::kWidth);
    const int height = SignedField(dialog, control::kHeight);
    if (width <= 0 || height <= 0) {
        Tell(180);
    } else {
        if (width != DefaultWidth) {
            DefaultWidth = width;
            settings.WriteInt("PICTURE", "DEFAULT_WIDTH", DefaultWidth);
        }
        if (height != DefaultHeight) {
            DefaultHeight = height;
            settings.WriteInt("PICTURE", "DEFAULT_HEIGHT", DefaultHeight);
        }
    }
    if (ControllerWindow != nullptr) ShowRatioText(*ControllerWindow);
    ControlsUpdating = false;

    const bool shown = dialog.Checked(control::kShowInBrowser);
    const int mode = !shown ? -1 : (dialog.Checked(control::kRefreshBrowser) ? 1 : 0);
    if (mode != UpdateBrowser) {
        UpdateBrowser = mode;
        settings.WriteInt("WEB", "UPDATE_BROWSER", UpdateBrowser);
    }
}
