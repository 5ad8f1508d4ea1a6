#pragma once

// Control ids of the program's windows.
namespace control {
inline constexpr int kTemplateTitle = 1002;
inline constexpr int kChangeTemplate = 1003;
// The controller's slot count; the new-page dialog's picture count has the same id.
inline constexpr int kSlotCount = 1004;
inline constexpr int kPictureCount = 1004;
inline constexpr int kFixRatio = 1005;
inline constexpr int kWidth = 1006;
inline constexpr int kWidthStep = 1007;
inline constexpr int kHeight = 1008;
inline constexpr int kHeightStep = 1009;
inline constexpr int kAngle = 1011;
inline constexpr int kSwap = 1012;
inline constexpr int kBrightnessSlider = 1012;
inline constexpr int kContrastSlider = 1013;
inline constexpr int kRetouchReset = 1014;
inline constexpr int kAutoForward = 1023;
inline constexpr int kPrevious = 1031;
inline constexpr int kNext = 1032;
inline constexpr int kSlotNumber = 1033;
inline constexpr int kCapture = 1037;
inline constexpr int kRatioText = 1038;
inline constexpr int kPictureCountPrompt = 1040;
// How many other sizes of the slot picture are written with it.
inline constexpr int kVariantCount = 1041;

// The settings dialog. Its width and height edits share the controller's ids.
inline constexpr int kCameraNone = 1015;
inline constexpr int kCameraLast = 1025;
inline constexpr int kQualityFirst = 1026;
inline constexpr int kQualityLast = 1029;
inline constexpr int kShowInBrowser = 1030;
inline constexpr int kRefreshBrowser = 1031;
inline constexpr int kCaptureFolder = 1034;
inline constexpr int kBrowseFolder = 1035;
// The cameras of Linux and their settings.
inline constexpr int kCameraGphoto = 1101;
inline constexpr int kCameraWatchedFolder = 1102;
inline constexpr int kGphotoModel = 1103;
inline constexpr int kGphotoPort = 1104;
inline constexpr int kDetectGphoto = 1105;
inline constexpr int kWatchFolder = 1106;
inline constexpr int kBrowseWatchFolder = 1107;
// The language of the windows, from the next start.
inline constexpr int kLanguageJapanese = 1108;
inline constexpr int kLanguageEnglish = 1109;
// The JPEG of a shot stays on the camera's card after it is stored.
inline constexpr int kKeepOnCard = 1140;
// How long a photograph just taken stays in view, in milliseconds.
inline constexpr int kShowShotMs = 1260;
// The controller's check box that keeps the typed output size across pages and starts.
inline constexpr int kKeepSize = 1261;
// Slot pictures written as progressive JPEG files.
inline constexpr int kProgressive = 1110;
// The radio button of camera type `captureType` (0..12): the Linux cameras follow the Nikon
// models in the group but have ids of their own.
constexpr int CameraButton(int captureType) {
    const int nikonLast = kCameraLast - kCameraNone;
    return captureType <= nikonLast ? kCameraNone + captureType
                                    : kCameraGphoto + captureType - nikonLast - 1;
}
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
}  // namespace control

// Command ids of the menu, the tool bar and the accelerators.
namespace command {
inline constexpr int kNewPage = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kRecentPage1 = 57616;
inline constexpr int kSettings = 32778;
inline constexpr int kExit = 57665;
inline constexpr int kTrimming = 32772;
inline constexpr int kRetouch = 32773;
inline constexpr int kRotate = 32791;
inline constexpr int kUndo = 57643;
inline constexpr int kCapture = 32780;
inline constexpr int kController = 32786;
inline constexpr int kToolBar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kAbout = 57664;
inline constexpr int kHelp = 32776;
inline constexpr int kTutorial = 32794;
// The keys of the previous and next slot, and the View menu's slot overview.
inline constexpr int kPreviousSlot = 32801;
inline constexpr int kNextSlot = 32802;
inline constexpr int kSlotOverview = 32803;
// The View menu's panel of the camera's own settings.
inline constexpr int kCameraSettings = 32806;
// The View menu's live view: shows its window and starts or stops it.
inline constexpr int kLiveView = 32807;
// Rotation clockwise and by 180 degrees, beside the counter-clockwise kRotate, and redo.
inline constexpr int kRotateRight = 32804;
inline constexpr int kRotateHalf = 32805;
inline constexpr int kRedo = 57644;
}  // namespace command
