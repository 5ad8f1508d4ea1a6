#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/retouch_session.h"
#include "edit/trim_session.h"
#include "picture/picture_surface.h"
#include "picture/stretch.h"
#include "ports/prompter.h"
#include "ports/text_painter.h"
#include "ports/trim_window.h"
#include "workspace/settings_file.h"

class Camera;
class Clock;
class DialogControls;
class Dialogs;
struct GphotoCameraEntry;
class RecentPages;
class RetouchWindow;
class Shell;
class Sleeper;
class TextPainter;
class TrimWindow;
class ViewHost;

// What the engine needs from the outside world.
struct Ports {
    Prompter* prompter = nullptr;
    // Without a shell no browser is started (tests of other areas).
    Shell* shell = nullptr;
    // Without a painter placeholders carry no text.
    TextPainter* textPainter = nullptr;
    RecentPages* recentPages = nullptr;
    Dialogs* dialogs = nullptr;
    // Without a clock the system's time is used.
    const Clock* clock = nullptr;
    // Without a sleeper the waits of the camera drivers sleep the thread.
    Sleeper* sleeper = nullptr;
};

// The one engine object: the whole session and every operation of the program.
// Operations are defined in the folder of the area they belong to.
class Workspace {
  public:
    explicit Workspace(const Ports& ports);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // --- Start and stop, names and the view (workspace/) ---
    // `restorePrevious` false: a page was named on the command line, which takes the place
    // of the previous session's page even when it cannot be opened.
    void StartUp(ViewHost* view, bool restorePrevious = true);
    void ShutDown();
    // The capture file of the current slot.
    std::string CaptureFileName() const;
    static std::string MakeTimeStamp(std::time_t time);
    // The current time, from the clock port when there is one.
    std::time_t Now() const;
    void DrawView();
    void FitSlotToDisplay();
    // Shows message `id` of the message table with the program's caption.
    MessageAnswer Tell(int id, MessageButtons buttons = MessageButtons::Ok,
                       std::initializer_list<std::string_view> args = {},
                       MessageAnswer defaultAnswer = MessageAnswer::Ok);

    // --- Image controller (workspace/image_controller.cpp) ---
    // The controller's own initialisation: stores it and sets its check boxes.
    void InitController(DialogControls* controller);
    // Brings the controller in line with the current slot.
    void UpdateController();
    void GoToEnteredSlot();
    // `dialog` holds the width and height edits; `editId` is the one that changed.
    void SizeEdited(DialogControls& dialog, int editId);
    void ShowRatioText(DialogControls& dialog);
    void PreviousSlot();
    void NextSlot();
    // An up-down click (`step` +1 up, -1 down) on the width or height edit of the controller.
    void StepSize(int editId, int step);
    // The same on the width or height edit of `dialog` (the new-page dialog).
    void StepSize(DialogControls& dialog, int editId, int step);
    void FixRatioClicked();
    void FixRatioClicked(DialogControls& dialog);
    void AutoForwardClicked();
    // The View menu's controller item: hides or shows the controller.
    void ToggleController();

    // --- Slot pictures (picture/) ---
    void InitPictureSurfaces();
    void ReleasePictureSurfaces();
    void LoadSlotPicture();
    // Whether the current slot is one of the page's, with a picture file named.
    bool CurrentSlotHasFile() const;
    // The JPEG quality that QualityIndex selects.
    int JpegQuality() const;
    // A photograph cut and scaled into the current slot and stored over its file.
    bool ImportSlotPicture(const std::string& path, bool advance);

    // --- Pages (page/) ---
    bool LoadPage(const std::string& path, bool startSession);
    void AddSlot(const std::string& path);
    // Count >= 1: that many numbered pictures named after `path`; 0: one picture at `path`
    // numbered SlotCount + 1.
    bool MakePlaceholders(const std::string& path, int count, int width, int height);
    void OpenPageOrPicture();
    // A file chosen for Open, or handed over by a second window: a picture goes into the
    // current slot, a page is opened after the question.
    void OpenChosenFile(const std::string& path);
    // A photograph taken elsewhere as the current slot's capture file and picture.
    bool OpenPicture(const std::string& path);

    // --- Camera capture (camera/) ---
    // Opens the camera of CaptureType; true when it is ready.
    bool InitCamera();
    void CloseCamera();
    // True when the camera accepted the capture.
    bool TakePhoto();
    // The camera was disconnected.
    void CameraLost();
    // The view's polling timer.
    void PollCamera();

    // --- Settings dialog (workspace/settings_dialog.cpp) ---
    // Runs the settings dialog modally.
    void OpenSettings();
    // Fills the dialog's controls from the session.
    void LoadSettingsDialog(DialogControls& dialog);
    // The dialog's OK: applies and stores every changed setting.
    void ApplySettings(DialogControls& dialog);
    // The folder button: a chosen folder goes into the dialog's folder edit.
    void BrowseCaptureFolder(DialogControls& dialog);
    // The browser check box: the refresh check box follows it.
    void BrowserCheckClicked(DialogControls& dialog);
    // The watch folder's button: a chosen folder goes into the dialog's watch folder edit.
    void BrowseWatchFolder(DialogControls& dialog);
    // The detect button: the cameras libgphoto2 finds now, one of which the user picks for
    // the model and port edits.
    void ListGphotoCameras(DialogControls& dialog);
    void ChooseGphotoCamera(DialogControls& dialog, const std::vector<GphotoCameraEntry>& detected);

    // --- Help, recent pages and tutorial (workspace/help_commands.cpp) ---
    void ShowHelp();
    // Reopens entry `n` (1..4) of the recent-page list with a new session.
    void OpenRecentPage(int n);
    // Loads the tutorial page once no browser is in the way and a camera is ready.
    void StartTutorial();

    // --- New page from a template (page/) ---
    void NewPage();
    void InitNewPageDialog(DialogControls& dialog);
    // Takes `path` (or, when it is empty or unreadable, a chosen file) as the template.
    bool ChooseTemplate(DialogControls& dialog, std::string path, bool announce);
    // False when the template cannot be read; else its title (empty without one) and whether
    // it has a picture block.
    bool ProbeTemplate(const std::string& path, std::string& title, bool& hasPictureBlock) const;
    // `dialog` for OK, null for Cancel; true when the dialog may close.
    bool FinishNewPageDialog(DialogControls* dialog);
    // The page at `page` from TemplatePath with `count` pictures of SlotWidth x SlotHeight,
    // its placeholders made and the page loaded with a new session.
    bool MakePageFromTemplate(const std::string& page, int count);
    // Writes the page at `path` from TemplatePath with `count` pictures; `pattern` receives
    // the picture name pattern.
    bool WriteTemplatePage(const std::string& path, std::string& pattern, int count);

    // --- Browser preview (page/) ---
    void PrepareBrowser();
    void ShowPageInBrowser();
    void CloseBrowser();
    // Closes the browser and removes the files it was given: its profile and the page state.
    void ReleaseBrowser();

    // --- Editing (edit/) ---
    void TakeBackup();
    // Writes the edited slot picture over the slot's file; the browser preview follows.
    void StoreEditedSlotPicture();
    void UndoLastEdit();
    void RotateSlotPicture();
    void OpenRetouch();
    void StartRetouch(RetouchWindow& dialog);
    // A slider notification: its scroll code (ports/retouch_window.h), the slider and the
    // position it carries.
    void RetouchScroll(int code, int sliderId, int position);
    void ResetRetouch();
    void PreviewRetouch();
    void FinishRetouch();
    void CancelRetouch();
    // The dialog's OK without the dialog: both values applied to the slot picture and
    // stored, with the undo copy; nothing at all when both are 0.
    void ApplyRetouch(int brightness, int contrast);
    void AdjustSlotPicture(int brightness, int contrast);
    void OpenTrimming();
    void StartTrimming(TrimWindow& dialog);
    // The trimming session as the dialog opens with it (capture file read, view, frame and
    // guide set up), without a dialog; false, with message 137, when the capture file
    // cannot be read. The view is made smaller when it would not fit in `room`.
    bool BeginTrimming(TrimViewRoom room = {});
    // Draws the view, frame and guide into the trimming canvas and shows it.
    void PaintTrimView();
    void RefitTrimFrame(int editId, bool forced);
    // An up-down notification on a size field: `change` -1 for the up arrow, +1 for down.
    void StepTrimSize(int editId, int change);
    void SwapTrimSize();
    void TrimFixRatioClicked();
    // The pointer in dialog client coordinates; `event` from ports/trim_window.h.
    void TrackTrimPointer(int x, int y, int event);
    bool ChooseTrimCursor();
    // An arrow key's virtual key code (37..40); whether the key was consumed.
    bool NudgeTrimZone(int key);
    void StraightenTrimSource();
    // The turn of the ANGLE button on the session, without repainting a dialog.
    void TurnTrimSource();
    // OK (`ok`) or Cancel; false when OK is refused and the dialog stays open.
    bool FinishTrimming(bool ok);
    // OK with the target size `width` x `height`: the framed part cut into the slot and
    // stored, and the session ended; false (with its message) when the size is refused.
    bool ApplyTrimming(int width, int height);
    // Imports the photograph held while an editing dialog was open.
    void ImportHeldPhoto();

    SettingsFile Settings() const { return SettingsFile(SettingsPath); }

    // --- Fields ---
    ViewHost* View = nullptr;
    bool ControllerVisible = false;
    int CaptureEnabled = 0;
    int PageOpen = 0;
    int ShotExists = 0;
    int UndoAvailable = 0;
    int FixRatio = 0;
    int AutoForward = 0;
    std::string ExeFolder;
    std::string SettingsPath;
    std::string TempFolder;
    std::string WorkingPagePath;
    std::string TemplatePath;
    std::string SessionStamp;
    PictureSurface Display;
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    PictureSurface Slot;
    int SlotWidth = 0;
    int SlotHeight = 0;
    bool ControlsUpdating = false;
    // The undo copy of the slot picture.
    PictureSurface Backup;
    int BackupWidth = 0;
    int BackupHeight = 0;
    DialogControls* ControllerWindow = nullptr;
    int QualityIndex = 0;
    std::array<int, 4> QualityList{};
    // The full-size photograph's size, of the last import or trimming.
    int TrimSourceWidth = 0;
    int TrimSourceHeight = 0;
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    uint32_t PlaceholderColor = 0;
    // Made from the settings by the first placeholder of the run.
    std::optional<TextFont> PlaceholderFont;
    int UpdateBrowser = 0;
    int SlotCapacity = 0;
    int SlotCount = 0;
    int CurrentSlot = 0;
    std::vector<std::string> SlotPaths;
    // -1: the working page has no refresh line.
    int RefreshNumberOffset = -1;
    // The recorded browser reloads the page itself at each change signalled to it.
    bool BrowserFollows = false;
    // The number of the last change signalled to the browser.
    long long BrowserChange = 0;
    std::string CaptureFolder;
    int CaptureType = 0;
    bool CameraReady = false;
    // The driver of CaptureType while it is open.
    std::unique_ptr<Camera> CameraDriver;
    // The open editing dialogs.
    std::unique_ptr<RetouchSession> Retouch;
    std::unique_ptr<TrimSession> Trimming;
    // A photograph a camera delivered while an editing dialog was open, imported when it
    // closes.
    struct HeldPhoto {
        std::string path;
        bool advance = false;
    };
    std::optional<HeldPhoto> Held;

    Ports ports;
};
