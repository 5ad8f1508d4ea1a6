#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_surface.h"
#include "picture/stretch.h"
#include "ports/prompter.h"
#include "ports/text_painter.h"
#include "workspace/settings_file.h"

class Clock;
class DialogControls;
class Dialogs;
class RecentPages;
class Shell;
class TextPainter;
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
    void FixRatioClicked();
    void AutoForwardClicked();
    // The View menu's controller item: hides or shows the controller.
    void ToggleController();

    // --- Slot pictures (picture/) ---
    void InitPictureSurfaces();
    void ReleasePictureSurfaces();
    void LoadSlotPicture();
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

    // --- Browser preview (page/) ---
    void PrepareBrowser();
    void ShowPageInBrowser();
    void CloseBrowser();
    void ReleaseBrowser();

    SettingsFile Settings() const { return SettingsFile(SettingsPath); }

    // --- Fields ---
    ViewHost* View = nullptr;
    // A Nikon capture has produced an image.
    bool NikonImageReady = false;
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
    // The full-size photograph while a picture is imported or trimmed.
    PictureSurface TrimSource;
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
    std::string CaptureFolder;
    int CaptureType = 0;
    bool CanonSdkReady = false;
    bool CameraReady = false;
    void* CanonCamera = nullptr;
    // The Nikon module connection.
    void* NikonModule = nullptr;
    uint32_t NikonSourceId = 0;
    void* NikonModuleObject = nullptr;
    void* NikonSourceObject = nullptr;
    void* NikonItemObject = nullptr;
    void* NikonImageObject = nullptr;
    bool NikonSourceOpen = false;
    // The brightness and contrast dialog: its settings and the slot picture before them.
    int Brightness = 0;
    int Contrast = 0;
    PictureSurface RetouchSaved;
    // The trimming dialog: its view, the crop frame being edited and the straightening guide.
    DialogControls* TrimDialog = nullptr;
    int TrimViewWidth = 0;
    int TrimViewHeight = 0;
    PictureRect TrimFrame;
    int TrimDragZone = 0;
    PicturePoint TrimGrabOffset;
    int TrimHoverZone = 0;
    int TrimLastZone = 0;
    double TrimAngle = 0;
    std::array<PicturePoint, 2> TrimGuide{};
    PictureSurface TrimRotated;

    Ports ports;
};
