/*
 * Fills the settings dialog from the running state and the settings file, and takes the user's
 * entries back. LoadSettingsDialog sets the controls, the browse and list handlers change only the
 * edits, and ApplySettings compares each entry with the value in force before it updates state and
 * file. A refused entry is told to the user and keeps its old value, while the remaining entries
 * are still applied. Camera settings must reach the file before the camera is opened again.
 */
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "base/field_number.h"
#include "base/file_system.h"
#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/gphoto_session.h"
#include "camera/photo_delivery.h"
#include "picture/default_size.h"
#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "ports/dialogs.h"
#include "ports/messages.h"
#include "ports/view_host.h"
#include "workspace/interface_language.h"
#include "workspace/workspace.h"

namespace {

// The longest text of a path edit: a path as long as the system allows.
constexpr size_t kLongestPath = kPathCapacity - 1;
// Both ends belong to the group, hence the one added.
constexpr int kQualityCount = control::kQualityLast - control::kQualityFirst + 1;

// "なし" and every camera type.
int CameraCount() {
    // The extra button comes first, so a button's index is the CaptureType itself and 0 means no
    // camera.
    return static_cast<int>(CameraTypes().size()) + 1;
}

// The camera settings of the Linux cameras, each with its edit in the dialog.
struct CameraSettingEdit {
    const char* key;
    int edit;
    // The CaptureType that uses this setting. ApplySettings opens the camera anew for a changed
    // setting only when this type is the one chosen.
    int captureType;
};
// Kept under its own name because BrowseWatchFolder reads the same setting.
constexpr CameraSettingEdit kWatchDir = {"WATCH_DIR", control::kWatchFolder, 12};
constexpr CameraSettingEdit kCameraSettings[] = {
    {"GPHOTO_MODEL", control::kGphotoModel, 11},
    {"GPHOTO_PORT", control::kGphotoPort, 11},
    kWatchDir,
};

// The index of the first checked of the `count` buttons whose ids `button` gives; 0 when
// none is.
template <typename ButtonId>
int FirstChecked(const DialogControls& dialog, int count, ButtonId button) {
    for (int i = 0; i < count; ++i) {
        if (dialog.Checked(button(i))) return i;
    }
    return 0;
}

int QualityButton(int index) {
    return control::kQualityFirst + index;
}

// `value` when it names a button of a group of `count`, else the group's first button.
int ButtonIndex(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

// The cut counts bytes and leaves the text one short of kPathCapacity, the room the settings are
// read back with.
std::string PathField(const DialogControls& dialog, int edit) {
    std::string text = dialog.Text(edit);
    if (text.size() > kLongestPath) text.resize(kLongestPath);
    return text;
}

// An edit's text as the settings file gives it back: blanks around it are not kept.
std::string SettingField(const DialogControls& dialog, int edit) {
    const std::string text = PathField(dialog, edit);
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text as a number of digits only; none for any other text or one too long for an int.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes a minus sign, so that is refused separately, "-0" included. "250" gives
    // 250; "12a" stops before the end and gives nothing, as does a number beyond an int.
    if (text.empty() || text[0] == '-' || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// An absent setting reads as empty, so clearing an edit that was never stored counts as no change.
std::string StoredSetting(const SettingsFile& settings, const CameraSettingEdit& setting) {
    return settings.ReadText("CAPTURE", setting.key, "", kPathCapacity);
}

}  // namespace

void Workspace::OpenSettings() {
    if (ports.dialogs != nullptr) ports.dialogs->RunSettingsDialog(*this);
}

// Camera and quality values outside their groups show as the first button. The camera edits come
// from the settings file, the capture folder and the sizes from the state in use.
void Workspace::LoadSettingsDialog(DialogControls& dialog) {
    dialog.SetChecked(control::CameraButton(ButtonIndex(capture.CaptureType, CameraCount())), true);
    dialog.SetText(control::kCaptureFolder, capture.CaptureFolder);
    const SettingsFile settings = Settings();
    for (const CameraSettingEdit& setting : kCameraSettings) {
        dialog.SetText(setting.edit, StoredSetting(settings, setting));
    }
    dialog.SetChecked(control::kKeepOnCard, KeepsJpegOnCard(settings));
    dialog.SetText(control::kWidth, std::to_string(pictureSettings.DefaultWidth));
    dialog.SetText(control::kHeight, std::to_string(pictureSettings.DefaultHeight));
    dialog.SetChecked(QualityButton(ButtonIndex(pictureSettings.QualityIndex, kQualityCount)),
                      true);
    dialog.SetText(control::kShowShotMs, std::to_string(display.ShowShotMs));
    dialog.SetChecked(control::kProgressive, pictureSettings.Progressive == 1);
    // UpdateBrowser holds both boxes in one number: -1 does not show the page, 0 shows it, 1 also
    // refreshes it after a shot. ApplySettings puts the number together again from the boxes.
    dialog.SetChecked(control::kShowInBrowser, browser.UpdateBrowser != -1);
    dialog.SetChecked(control::kRefreshBrowser, browser.UpdateBrowser == 1);
    if (browser.UpdateBrowser == -1) dialog.Enable(control::kRefreshBrowser, false);
    const bool english = StoredLanguage(settings) == InterfaceLanguage::English;
    dialog.SetChecked(english ? control::kLanguageEnglish : control::kLanguageJapanese, true);
}

void Workspace::BrowserCheckClicked(DialogControls& dialog) {
    // Only the enabled state follows the first box. The refresh box keeps its check mark, which
    // ApplySettings ignores while the first box is off.
    dialog.Enable(control::kRefreshBrowser, dialog.Checked(control::kShowInBrowser));
}

// The choice goes into the edit alone; the capture folder itself changes in ApplySettings. A
// cancelled or empty choice leaves the edit as it was.
void Workspace::BrowseCaptureFolder(DialogControls& dialog) {
    if (ports.dialogs == nullptr) return;
    const std::optional<std::string> chosen =
        ports.dialogs->ChooseFolder(std::string(MessageText(147)), capture.CaptureFolder);
    if (!chosen || chosen->empty()) return;
    dialog.SetText(control::kCaptureFolder, chosen->substr(0, kLongestPath));
}

void Workspace::BrowseWatchFolder(DialogControls& dialog) {
    if (ports.dialogs == nullptr) return;
    // The chooser starts at the stored folder, not at text typed into the edit since.
    const std::optional<std::string> chosen = ports.dialogs->ChooseFolder(
        std::string(MessageText(199)), StoredSetting(Settings(), kWatchDir));
    if (!chosen || chosen->empty()) return;
    dialog.SetText(control::kWatchFolder, chosen->substr(0, kLongestPath));
}

void Workspace::ListGphotoCameras(DialogControls& dialog) {
    ChooseGphotoCamera(dialog, DetectGphotoCameras());
}

// Takes the detected cameras as an argument, so the choice works on any list without a search for
// cameras. An empty list is told to the user even where there are no dialogs.
void Workspace::ChooseGphotoCamera(DialogControls& dialog,
                                   const std::vector<GphotoCameraEntry>& detected) {
    if (detected.empty()) {
        Tell(190);
        return;
    }
    if (ports.dialogs == nullptr) return;
    std::vector<std::string> entries;
    for (const GphotoCameraEntry& camera : detected) {
        entries.push_back(camera.model + " (" + camera.port + ")");
    }
    const std::optional<size_t> chosen =
        ports.dialogs->ChooseFromList(std::string(MessageText(200)), entries);
    // The index comes from outside, so it is checked before it picks an entry.
    if (!chosen || *chosen >= detected.size()) return;
    // Model and port are taken from the same entry, as the two are stored and used as a pair.
    dialog.SetText(control::kGphotoModel, detected[*chosen].model.substr(0, kLongestPath));
    dialog.SetText(control::kGphotoPort, detected[*chosen].port.substr(0, kLongestPath));
}

// Works through the dialog group by group, writing only what differs from the value in force. The
// camera group comes first and may close and reopen the camera; later groups run whatever its
// outcome.
void Workspace::ApplySettings(DialogControls& dialog) {
    const SettingsFile settings = Settings();

    // Stored before the camera step: the chosen driver reads them when it opens.
    const int camera = FirstChecked(dialog, CameraCount(), control::CameraButton);
    // Remembers a change that concerns the chosen camera. A new watch folder, for example, is
    // stored while another type is chosen, but does not by itself restart that camera.
    bool cameraSettingChanged = false;
    for (const CameraSettingEdit& setting : kCameraSettings) {
        const std::string value = SettingField(dialog, setting.edit);
        if (value == StoredSetting(settings, setting)) continue;
        settings.WriteText("CAPTURE", setting.key, value);
        if (setting.captureType == camera) cameraSettingChanged = true;
    }

    // Read by the camera at each photograph: the open camera need not start again.
    const bool keepOnCard = dialog.Checked(control::kKeepOnCard);
    if (keepOnCard != KeepsJpegOnCard(settings)) {
        settings.WriteInt("CAPTURE", kKeepOnCardKey, keepOnCard ? 1 : 0);
    }

    // The same camera again retries one that is not ready, or opens it anew with its
    // changed settings.
    if (camera != capture.CaptureType || (capture.CaptureType > 0 && !capture.CameraReady) ||
        cameraSettingChanged) {
        // The timer has to stop before CloseCamera, while the old driver is still there to say
        // whether it uses one.
        if (capture.CameraReady && capture.CameraDriver != nullptr &&
            capture.CameraDriver->WantsPollTimer() && View != nullptr) {
            View->StopPollTimer();
        }
        CloseCamera();
        capture.CaptureType = camera;
        settings.WriteInt("CAPTURE", "CAPTURE_TYPE", capture.CaptureType);
        // CaptureType must already hold the new choice here, since InitCamera is not told which
        // camera to open. Type 0 opens none.
        if (capture.CaptureType > 0) InitCamera();
        // Shooting needs both a ready camera and a page with slots. The controller's button is set
        // from the same value, so the two agree after a change of camera.
        capture.CaptureEnabled = capture.CameraReady && openPage.SlotCount > 0 ? 1 : 0;
        controller.EnableCapture(capture.CaptureEnabled != 0);
    }

    // The folder as the file system sees it: another letter case is another folder where the
    // file system tells case apart, and a bare name is the folder beside the program.
    const std::string typed = PathField(dialog, control::kCaptureFolder);
    // SettingFolder turns the typed text into the folder beside the program or the full path.
    // IsSameFile then compares the folders themselves, so another spelling of the present one
    // changes nothing.
    const std::string folder = SettingFolder(folders.ExeFolder, typed);
    if (!IsSameFile(folder, capture.CaptureFolder)) {
        if (!folder.empty() && IsDirectory(folder)) {
            capture.CaptureFolder = folder;
            // The text is stored as typed, not as resolved, so a bare name goes on meaning the
            // folder beside the program. The running state needs the resolved folder.
            settings.WriteText("CAPTURE", "CAPTURE_DIR", typed);
        } else {
            Tell(168);
        }
    }

    // With no button checked, FirstChecked gives 0 and the first quality is taken.
    const int quality = FirstChecked(dialog, kQualityCount, QualityButton);
    if (quality != pictureSettings.QualityIndex) {
        pictureSettings.QualityIndex = quality;
        settings.WriteInt("PICTURE", "JPEG_QUALITY", pictureSettings.QualityIndex);
    }
    const int progressive = dialog.Checked(control::kProgressive) ? 1 : 0;
    if (progressive != pictureSettings.Progressive) {
        pictureSettings.Progressive = progressive;
        settings.WriteInt("PICTURE", "PROGRESSIVE", pictureSettings.Progressive);
    }

    // Keeps the controller from taking the ratio text set below for the user's input.
    controller.ControlsUpdating = true;
    const int width = SignedField(dialog, control::kWidth);
    const int height = SignedField(dialog, control::kHeight);
    // Both sides are checked before either is stored, so one bad side leaves the whole old size in
    // force.
    if (!DefaultSideAllowed(width) || !DefaultSideAllowed(height)) {
        Tell(180);
    } else {
        if (width != pictureSettings.DefaultWidth) {
            pictureSettings.DefaultWidth = width;
            settings.WriteInt("PICTURE", "DEFAULT_WIDTH", pictureSettings.DefaultWidth);
        }
        if (height != pictureSettings.DefaultHeight) {
            pictureSettings.DefaultHeight = height;
            settings.WriteInt("PICTURE", "DEFAULT_HEIGHT", pictureSettings.DefaultHeight);
        }
    }
    // Uses the sizes in force, not the typed ones, so after a refusal the controller goes on
    // showing the old ratio.
    controller.ShowRatio(pictureSettings.DefaultWidth, pictureSettings.DefaultHeight);
    controller.ControlsUpdating = false;

    const std::optional<int> showShotMs = WholeNumber(SettingField(dialog, control::kShowShotMs));
    // Empty text, signs, other characters and times above the longest allowed all end here, and
    // the old time stays.
    if (!showShotMs || *showShotMs < 0 || *showShotMs > DisplayBuffer::kLongestShowShotMs) {
        Tell(261);
    } else if (*showShotMs != display.ShowShotMs) {
        display.ShowShotMs = *showShotMs;
        settings.WriteInt("CAPTURE", "SHOW_SHOT_MS", display.ShowShotMs);
    }

    const bool shown = dialog.Checked(control::kShowInBrowser);
    // The refresh box counts only under the first box: off gives -1 whatever the refresh box says,
    // on alone 0, both 1.
    const int mode = !shown ? -1 : (dialog.Checked(control::kRefreshBrowser) ? 1 : 0);
    if (mode != browser.UpdateBrowser) {
        browser.UpdateBrowser = mode;
        settings.WriteInt("WEB", "UPDATE_BROWSER", browser.UpdateBrowser);
    }

    // Read at start-up only: the windows are built in one language.
    const InterfaceLanguage language = dialog.Checked(control::kLanguageEnglish)
                                           ? InterfaceLanguage::English
                                           : InterfaceLanguage::Japanese;
    // StoredLanguage answers Japanese when nothing is stored, so leaving Japanese chosen writes no
    // entry.
    if (language != StoredLanguage(settings)) {
        settings.WriteText(kLanguageSection, kLanguageKey, LanguageName(language));
    }
}
