#pragma once

#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_folders.h"
#include "base/settings_file.h"
#include "base/time_stamp.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "edit/trim_session.h"
#include "edit/undo_copy.h"
#include "page/browser_preview.h"
#include "page/new_page_setup.h"
#include "page/open_page.h"
#include "page/placeholder_maker.h"
#include "picture/display_buffer.h"
#include "picture/picture_file.h"
#include "picture/picture_settings.h"
#include "picture/picture_surface.h"
#include "picture/quarter_turn.h"
#include "picture/slot_photograph.h"
#include "picture/slot_picture.h"
#include "picture/stretch.h"
#include "ports/messenger.h"
#include "ports/ports.h"
#include "ports/prompter.h"
#include "ports/text_painter.h"
#include "ports/trim_window.h"
#include "workspace/edit_sessions.h"
#include "workspace/image_controller.h"
#include "workspace/session_record.h"

class DialogControls;
struct GphotoCameraEntry;
class RetouchWindow;
class TrimWindow;
class ViewHost;

// What the slot overview shows of a slot. A slot that was not shot shows a placeholder: the
// program's numbered picture, or a picture that no photograph of this session replaced.
struct SlotMark {
    // The slot has a capture file of this session.
    bool shot = false;
    // Its photograph was just taken and the view still shows it.
    bool inView = false;
    // Rotation, brightness and contrast or trimming changed its picture in this session.
    bool edited = false;
};

// The file the 100 % view shows of a slot: its capture file when it has one, else its
// picture file; empty without either.
struct FocusPicture {
    std::string path;
    bool capture = false;
};
// The part of the focus picture (fullWidth x fullHeight) that the slot picture shows: the
// centre cut at the slot's proportions for a capture, the whole picture for a slot file.
PictureRect SlotPartOfFocusPicture(const FocusPicture& focus, int fullWidth, int fullHeight,
                                   int slotWidth, int slotHeight);

// The coordinator: holds each area's object, the edit sessions, the ports and the view, and
// runs the operations that span areas (the flow files of this folder).
class Workspace : public CameraHost {
  public:
    explicit Workspace(const Ports& ports);
    ~Workspace() override;
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    // A function that writes a slot's new picture into the file it is given.
    using SlotFileWriter = std::function<bool(const std::string& path)>;

    // --- Start and stop, names and the view (workspace/) ---
    // `restorePrevious` false: a page was named on the command line, which takes the place
    // of the previous session's page even when it cannot be opened.
    void StartUp(ViewHost* view, bool restorePrevious = true);
    void ShutDown();
    // The capture file of the current slot.
    std::string CaptureFileName() const;
    // The capture file of slot `slot` (0-based) in this session, whatever the format of its
    // photograph; the .JPG name when the slot has none.
    std::string CaptureFileNameFor(int slot) const override;
    // A new session, stamped with the current time.
    void StartSession();
    // The stored session `stamp` of `page` goes on: its capture files are this session's own.
    void ContinueSession(const std::string& stamp, const std::string& page);
    // The session's capture files go under `stamp` from now on: the first capture of a new
    // session found its own stamp taken by another session started in the same second.
    void TakeSessionStamp(const std::string& stamp) override;
    // Stores the session's stamp and page (empty: none) for the next start, both or neither.
    bool RecordSession(const std::string& page);
    // Notes beside the capture files which page the session's own stamp belongs to, so that
    // a later session of the page finds them (workspace/session_pages.cpp).
    void RecordSessionPage() const;
    // The capture file of slot `slot` (0-based) of the open page: this session's own, else
    // the newest of an earlier session of the same page; empty when there is none.
    std::string TrimCaptureFor(int slot) const;
    static std::string MakeTimeStamp(std::time_t time) { return ::MakeTimeStamp(time); }
    // The current time, from the clock port when there is one.
    std::time_t Now() const;
    void DrawView();
    void FitSlotToDisplay();
    // What the view's 100 % mode shows of the current slot (workspace/focus_picture.cpp).
    FocusPicture FocusPictureOfSlot() const;
    // Where the display buffer shows the slot picture.
    PictureRect DisplayedPictureRect() const;
    // Shows message `id` of the message table with the program's caption.
    MessageAnswer Tell(int id, MessageButtons buttons = MessageButtons::Ok,
                       std::initializer_list<std::string_view> args = {},
                       MessageAnswer defaultAnswer = MessageAnswer::Ok) const override {
        return messenger.Tell(id, buttons, args, defaultAnswer);
    }

    // --- Image controller (workspace/controller_commands.cpp) ---
    // The controller's own initialisation: stores it and sets its check boxes.
    void InitController(DialogControls* window);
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
    // The controller's keep-size box: the typed size stays across pages and starts.
    void KeepSizeClicked();
    // The size typed into the controller, which every slot of the page takes from now on.
    void TypedSize(int width, int height);
    // The kept size into the settings file (0 x 0 when none is kept).
    void StoreKeptSize() const;
    // The View menu's controller item: hides or shows the controller.
    void ToggleController();

    // --- Slot overview (workspace/slot_overview.cpp) ---
    // Makes slot `slot` (0-based) current, as the slot-number field does; nothing for the
    // current slot or one outside the page.
    void GoToSlot(int slot);
    // What this session did to slot `slot` (0-based) of the open page.
    SlotMark SlotMarkOf(int slot) const;

    // --- Slot pictures (workspace/picture_flow.cpp, import_flow.cpp, waiting_photos.cpp) ---
    void InitPictureSurfaces();
    void ReleasePictureSurfaces();
    void LoadSlotPicture();
    // Whether the current slot is one of the page's, with a picture file named.
    bool CurrentSlotHasFile() const;
    // The JPEG quality that QualityIndex selects.
    int JpegQuality() const { return pictureSettings.JpegQuality(); }
    // A photograph cut and scaled into the current slot and stored over its file. While an
    // editing dialog is open it waits instead, for the slot NextPhotoSlot names.
    bool ImportSlotPicture(const std::string& path, bool advance);
    // The same for a photograph that was read already: ReadSlotPhotograph of the current slot.
    bool ImportSlotPhotograph(SlotPhotograph& photo, bool advance);
    // The current slot's size as a photograph of `path` would be stored at, and the decoded
    // part of the photograph; false, with message 137, when it cannot be read.
    bool ReadSlotPhotograph(const std::string& path, PictureKind kind, SlotPhotograph& photo);
    // Whether the trimming or the brightness and contrast dialog is open.
    bool EditDialogOpen() const override {
        return edits.Retouch != nullptr || edits.Trimming != nullptr;
    }
    // The slot the next delivered photograph goes into: the current one, or, while earlier
    // photographs wait for an editing dialog, the one after the last of them when continuous
    // shooting is on; -1 when it has none and stays a capture file only.
    int NextPhotoSlot() const override;
    // A delivered photograph's capture file into `slot`, the one NextPhotoSlot gave it; it
    // waits while an editing dialog is open. False when it was not imported now.
    bool ImportDeliveredPhoto(const std::string& captureFile, int slot) override;

    // --- Pages (workspace/page_flow.cpp, placeholder_flow.cpp, open_flow.cpp,
    //     file_drop_flow.cpp, new_page_flow.cpp) ---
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
    // Whether dropping these files on the window does anything: a page, or a picture while
    // a page is open (workspace/file_drop_flow.cpp).
    bool TakesDroppedFiles(const std::vector<std::string>& paths) const;
    // Files dropped on the window: the first page among them is opened as Open opens it;
    // without one the pictures go into the current slot and, with continuous shooting on,
    // into the slots after it, one each.
    void OpenDroppedFiles(const std::vector<std::string>& paths);

    // --- Camera capture (workspace/capture_flow.cpp) ---
    // Opens the camera of CaptureType; true when it is ready.
    bool InitCamera();
    void CloseCamera();
    // True when the camera accepted the capture.
    bool TakePhoto();
    // The camera refused a capture: message 135, and capture on again for a camera still
    // ready.
    void ShotRefused() override;
    // The camera was disconnected.
    void CameraLost() override;
    void CameraBack(const std::string& model) override;
    // Asks the ready camera for its settings; they arrive in capture.CameraSettings.
    void ReadCameraSettings();
    // Asks the ready camera to take `value` for its setting `name`.
    void ChangeCameraSetting(const std::string& name, const std::string& value);
    void CameraSettingsRead(std::vector<CameraSetting> settings) override;
    // The ready camera's live view into capture.Live; false when it has none.
    bool StartLiveView();
    void StopLiveView();
    void LiveFrame(std::string_view jpeg) override;
    // The view's polling timer.
    void PollCamera();

    // --- What the camera drivers see of the program (workspace/capture_flow.cpp) ---
    void ShowStatus(int messageId, const std::string& argument) override;
    const Capture& CaptureState() const override { return capture; }
    CameraTarget CurrentTarget() const override;
    int CaptureNameSlot() const override;
    bool SessionStampIsOwn() const override { return session.SessionStampOwned; }
    void AllowCapture(bool allowed) override;
    // Continuous shooting after a photograph stored in the current slot: the next slot
    // becomes current, while the view keeps the photograph for ShowShotMs
    // (workspace/shot_in_view.cpp).
    void MoveOnAfterShot();
    // The time to keep the shot in view has run out: the view shows the current slot.
    void ShotShown();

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

    // --- New page from a template (workspace/new_page_flow.cpp) ---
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

    // --- Browser preview (workspace/browser_flow.cpp) ---
    void PrepareBrowser();
    void ShowPageInBrowser();
    void CloseBrowser();
    // Closes the browser and removes the files it was given: the working page, the page
    // state and the browser's profile.
    void ReleaseBrowser();

    // --- Editing (workspace/edit_flow.cpp, retouch_flow.cpp, trimming_flow.cpp,
    //     trim_flow.cpp) ---
    // Writes `edited` over the current slot's file as a step of its history; the browser
    // preview follows. False, with message 138 and the file as it was, when the slot has no
    // file or it cannot be written.
    bool StoreEditedSlotPicture(const PictureSurface& edited);
    // The same for `picture` in the form `write` puts into the file.
    bool StoreEditedSlotFile(const PictureSurface& picture, const SlotFileWriter& write);
    // The slot's picture one step back or forward in its history. One that cannot be stored
    // leaves the slot picture, its file and its history as they were; false then and when
    // there is no such step.
    bool UndoLastEdit();
    bool RedoEdit();
    // False when the slot has no file (nothing changes) or the turned picture is not stored.
    // A JPEG of whole blocks is turned without decoding, any other picture re-encoded once.
    bool RotateSlotPicture(QuarterTurn turn = QuarterTurn::kLeft);

    // --- Slot history (workspace/history_flow.cpp) ---
    // The one way a slot picture file is replaced: `write` puts `picture` into the current
    // slot's file and each of the page's other sizes of it gets `picture` at its own size, all
    // of them or none; then the new picture is a step of the slot's history (`edited`: an edit
    // made it, not a photograph). False, every file as it was, when any write fails; a history
    // that cannot be written is told, the picture stays.
    bool StoreSlotFile(const PictureSurface& picture, const SlotFileWriter& write, bool edited);
    // UndoAvailable and RedoAvailable for the current slot.
    void ShowHistoryState();
    // The history of the session's page, in the capture folder.
    SlotHistory& PageHistory();
    // The current slot's picture `offset` (-1, +1) steps away stored over its file.
    bool StepSlotHistory(int offset);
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
    // stored, with the undo copy; nothing at all when both are 0. False when the adjusted
    // picture is not stored.
    bool ApplyRetouch(int brightness, int contrast);
    // The slot picture with both values applied.
    PictureSurface AdjustedSlotPicture(int brightness, int contrast) const;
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
    // The user's Cancel: after a change of the frame or the angle, only when the user agrees
    // to drop it; false when the dialog stays open.
    bool CancelTrimming();
    // OK with the target size `width` x `height`: the framed part cut into the slot and
    // stored, and the session ended; false (with its message) when the size is refused or
    // the cut picture is not stored, the session and the slot then as they were.
    bool ApplyTrimming(int width, int height);
    // Imports the photographs that arrived while an editing dialog was open, in order.
    void ImportWaitingPhotos();

    // The settings file; the first write of the session that fails is told to the user.
    SettingsFile Settings() const override;

    // --- The areas ---
    Ports ports;
    Messenger messenger{ports};
    ProgramFolders folders;
    ImageController controller;
    PictureSettings pictureSettings;
    SlotPicture slotPicture;
    DisplayBuffer display;
    OpenPage openPage;
    BrowserPreview browser;
    PlaceholderMaker placeholders;
    NewPageSetup newPage;
    Capture capture;
    UndoCopy undo;
    SessionRecord session;
    EditSessions edits;
    ViewHost* View = nullptr;
};
