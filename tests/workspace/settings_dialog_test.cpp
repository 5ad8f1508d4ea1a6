/*
 * Checks the settings dialog's way from the settings file into its controls and, on OK, back into
 * the session and the file. Make writes a settings file, builds a workspace on it and fills the
 * fake dialog; a test then edits the controls, calls ApplySettings and compares the session, the
 * file's text and the message numbers shown. Comparing the whole text also proves that unchanged
 * settings are not rewritten or added. The watched folder serves to test opening, retrying and
 * closing a camera without hardware, and fake choosers answer the browse and camera list dialogs.
 */
#include <gtest/gtest.h>

#include "camera/camera.h"
#include "camera/gphoto_session.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/interface_language.h"
#include "workspace/workspace.h"

namespace {

// A workspace with its picture settings read and a controller, and the settings dialog's
// controls filled from it.
class SettingsDialogTest : public ::testing::Test {
  protected:
    // Writing a file creates the folder "photos", an existing choice for the folder tests.
    SettingsDialogTest() { home.Write("photos/.keep", ""); }

    // Runs just the parts of a start that the dialog needs, not StartUp, so no camera is opened
    // and View stays unset. The settings file has to be written first. A second call replaces the
    // workspace, so a reference returned earlier must not be used after it.
    Workspace& Make(const std::string& settings) {
        home.Write("vextrona.ini", settings);
        ws = std::make_unique<Workspace>(Ports{.prompter = &prompter, .dialogs = &dialogs});
        ws->InitPictureSurfaces();
        ws->PrepareBrowser();
        ws->controller.ControllerWindow = &view.controller;
        // New controls, so that no check or text from an earlier Make in the same test lingers.
        dialog = FakeControls();
        ws->LoadSettingsDialog(dialog);
        return *ws;
    }
    // Checks button `index` of the radio group starting at `first`, as a click does.
    void Choose(int first, int count, int index) {
        // Unchecks the other buttons as well, because LoadSettingsDialog may have checked one of
        // them. The group's ids must be consecutive.
        for (int i = 0; i < count; ++i) dialog.SetChecked(first + i, i == index);
    }
    std::string SettingsText() const { return home.Read("vextrona.ini"); }

    ProgramHome home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    FakeView view;
    // Declared after the fakes it points to, so it is destroyed before them.
    std::unique_ptr<Workspace> ws;
    FakeControls dialog;
};

// Tests compare the file with this text character by character, and one inserts a line before
// JPEG_QUALITY, so the order of the keys matters.
constexpr const char* kConfigured =
    "[CAPTURE]\nCAPTURE_TYPE=0\n[PICTURE]\nJPEG_QUALITY=2\nDEFAULT_WIDTH=640\n"
    "DEFAULT_HEIGHT=480\n[WEB]\nUPDATE_BROWSER=1\n";

TEST_F(SettingsDialogTest, LoadsTheControlsFromTheSession) {
    Workspace& w = Make(kConfigured);
    EXPECT_TRUE(dialog.Checked(control::kCameraNone));
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), w.capture.CaptureFolder);
    EXPECT_EQ(dialog.Text(control::kWidth), "640");
    EXPECT_EQ(dialog.Text(control::kHeight), "480");
    // Quality buttons lie at consecutive ids, so JPEG_QUALITY=2 is the third one.
    EXPECT_TRUE(dialog.Checked(control::kQualityFirst + 2));
    EXPECT_TRUE(dialog.Checked(control::kShowInBrowser));
    // UPDATE_BROWSER=1 checks both browser boxes; 0 stands for showing without refreshing and -1
    // for neither.
    EXPECT_TRUE(dialog.Checked(control::kRefreshBrowser));
    EXPECT_TRUE(dialog.Enabled(control::kRefreshBrowser));
}

TEST_F(SettingsDialogTest, TheTimeAShotStaysInViewIsAWholeNumberOfMilliseconds) {
    struct Case {
        const char* stored;
        int read;
        const char* typed;
        int kept;
        bool refused;
    };
    // A missing value reads as 1500, and stored ones are brought into 0 to 10000, so 99999 becomes
    // 10000 and -5 becomes 0. Typed ones are not adjusted: blanks around 700 are dropped, but -1,
    // 10001, 1.5, empty text and letters are refused with message 261, and the value read before
    // stays.
    for (const Case& c : {Case{"", 1500, "2500", 2500, false}, Case{"0", 0, "0", 0, false},
                          Case{"99999", 10000, " 700 ", 700, false}, Case{"-5", 0, "-1", 0, true},
                          Case{"800", 800, "1.5", 800, true}, Case{"800", 800, "10001", 800, true},
                          Case{"800", 800, "", 800, true}, Case{"800", 800, "abc", 800, true}}) {
        SCOPED_TRACE(std::string(c.stored) + " then " + c.typed);
        // An empty case leaves the key out altogether instead of storing it without a value.
        const std::string stored =
            *c.stored != 0 ? std::string("SHOW_SHOT_MS=") + c.stored + "\n" : "";
        Workspace& w = Make("[CAPTURE]\nCAPTURE_TYPE=0\n" + stored);
        EXPECT_EQ(w.display.ShowShotMs, c.read);
        EXPECT_EQ(dialog.Text(control::kShowShotMs), std::to_string(c.read));
        prompter.shown.clear();
        dialog.SetText(control::kShowShotMs, c.typed);
        w.ApplySettings(dialog);
        EXPECT_EQ(w.display.ShowShotMs, c.kept);
        EXPECT_EQ(prompter.Ids(), c.refused ? std::vector<int>{261} : std::vector<int>{});
        // The file is checked where the value really changed; typing 0 over a stored 0 has nothing
        // to write.
        if (!c.refused && c.kept != c.read) {
            EXPECT_NE(SettingsText().find("SHOW_SHOT_MS=" + std::to_string(c.kept)),
                      std::string::npos);
        }
    }
}

TEST_F(SettingsDialogTest, OutOfRangeValuesCheckTheFirstButton) {
    struct Case {
        int captureType;
        int qualityIndex;
        int cameraButton;
        int qualityButton;
    };
    // Camera types run from 0 to 12 and qualities from 0 to 3. So -1, -7 and 13 fall back to the
    // first camera button, and -1 and 4 to the first quality button, while the edges 12 and 3 keep
    // theirs.
    for (const Case& c :
         {Case{-1, 1, 0, 1}, Case{11, 3, 11, 3}, Case{12, 0, 12, 0}, Case{13, 2, 0, 2},
          Case{-7, -1, 0, 0}, Case{10, 4, 10, 0}, Case{3, 0, 3, 0}}) {
        Make("");
        // Set directly in the session, so the dialog is tested with values that reading the file
        // might have corrected.
        ws->capture.CaptureType = c.captureType;
        ws->pictureSettings.QualityIndex = c.qualityIndex;
        dialog = FakeControls();
        ws->LoadSettingsDialog(dialog);
        // Looks at every button, so a second checked one in the group would be noticed as well.
        for (int i = 0; i <= 12; ++i) {
            EXPECT_EQ(dialog.Checked(control::CameraButton(i)), i == c.cameraButton)
                << c.captureType << " button " << i;
        }
        for (int i = 0; i <= 3; ++i) {
            EXPECT_EQ(dialog.Checked(control::kQualityFirst + i), i == c.qualityButton)
                << c.qualityIndex << " button " << i;
        }
    }
}

TEST_F(SettingsDialogTest, OkWithoutAChangeWritesNothing) {
    Make(kConfigured);
    ws->ApplySettings(dialog);
    EXPECT_EQ(SettingsText(), kConfigured);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(view.controller.Text(control::kRatioText), "(640:480)");
}

TEST_F(SettingsDialogTest, TheLanguageIsLoadedFromTheSettingsAndOnlyAChangeWritten) {
    struct Case {
        const char* stored;
        bool english;
    };
    // Blanks and quotes around the value are dropped and letter case is ignored, but the rest must
    // match in full: "enx" is not English and falls back to Japanese.
    const Case cases[] = {
        {"", false},
        {"LANGUAGE=ja\n", false},
        {"LANGUAGE=en\n", true},
        {"LANGUAGE= \"EN\" \n", true},
        // Hand-edited values that name no language of ours.
        {"LANGUAGE=english\n", false},
        {"LANGUAGE=enx\n", false},
        {"LANGUAGE=\n", false},
    };
    for (const Case& c : cases) {
        // The section is present in every case, so the text after OK can be compared even when the
        // key is missing.
        const std::string settings = std::string(kConfigured) + "[INTERFACE]\n" + c.stored;
        Make(settings);
        EXPECT_EQ(dialog.Checked(control::kLanguageEnglish), c.english) << c.stored;
        EXPECT_EQ(dialog.Checked(control::kLanguageJapanese), !c.english) << c.stored;
        // OK with the language as loaded leaves the file as it was.
        ws->ApplySettings(dialog);
        EXPECT_EQ(SettingsText(), settings) << c.stored;
    }

    Make(kConfigured);
    // The group starts at the Japanese button, so index 1 is English.
    Choose(control::kLanguageJapanese, 2, 1);
    ws->ApplySettings(dialog);
    // A section the file lacks is added at its end.
    EXPECT_EQ(SettingsText(), std::string(kConfigured) + "[INTERFACE]\nLANGUAGE=en\n");
    EXPECT_EQ(StoredLanguage(ws->Settings()), InterfaceLanguage::English);
    // Reads the written file with a new workspace, as the next start would.
    Make(SettingsText());
    EXPECT_TRUE(dialog.Checked(control::kLanguageEnglish));
    Choose(control::kLanguageJapanese, 2, 0);
    ws->ApplySettings(dialog);
    EXPECT_EQ(SettingsText(), std::string(kConfigured) + "[INTERFACE]\nLANGUAGE=ja\n");
}

TEST_F(SettingsDialogTest, OkRetriesAConfiguredCameraThatIsNotReady) {
    // Without VEXTRONA_CANON_SDK the Canon camera stays unready.
    Make("[CAPTURE]\nCAPTURE_TYPE=01\n");
    // The choice is the same as before, yet the stored 01 comes back as 1: for a camera that is
    // not ready, OK runs the whole change again, including the write.
    ws->ApplySettings(dialog);
    EXPECT_EQ(SettingsText(), "[CAPTURE]\nCAPTURE_TYPE=1\n");
    EXPECT_FALSE(ws->capture.CameraReady);
    EXPECT_EQ(ws->capture.CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
}

TEST_F(SettingsDialogTest, NoneChosenWhenNeverConfiguredStoresZero) {
    Make("");
    // -1 marks a camera type that was never configured. The dialog shows it as "none", and OK
    // turns that into a stored 0.
    ASSERT_EQ(ws->capture.CaptureType, -1);
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->capture.CaptureType, 0);
    // The fallback of -9 tells a missing key from a stored 0.
    EXPECT_EQ(ws->Settings().ReadInt("CAPTURE", "CAPTURE_TYPE", -9), 0);
}

TEST_F(SettingsDialogTest, BrowserCheckBoxes) {
    Make(kConfigured);
    dialog.SetChecked(control::kShowInBrowser, false);
    ws->BrowserCheckClicked(dialog);
    EXPECT_FALSE(dialog.Enabled(control::kRefreshBrowser));
    EXPECT_TRUE(dialog.Checked(control::kRefreshBrowser)) << "keeps its check";
    ws->ApplySettings(dialog);
    // The refresh box is still checked at this point, but with showing switched off it has no say:
    // the result is -1, not 1.
    EXPECT_EQ(ws->browser.UpdateBrowser, -1);
    EXPECT_EQ(ws->Settings().ReadInt("WEB", "UPDATE_BROWSER", 9), -1);

    // The refresh check survived in the open dialog but was not stored, so a newly loaded dialog
    // shows neither box checked.
    dialog = FakeControls();
    ws->LoadSettingsDialog(dialog);
    EXPECT_FALSE(dialog.Checked(control::kShowInBrowser));
    EXPECT_FALSE(dialog.Checked(control::kRefreshBrowser));
    EXPECT_FALSE(dialog.Enabled(control::kRefreshBrowser));

    dialog.SetChecked(control::kShowInBrowser, true);
    ws->BrowserCheckClicked(dialog);
    EXPECT_TRUE(dialog.Enabled(control::kRefreshBrowser));
    ws->ApplySettings(dialog);
    // Showing without refreshing is stored as 0.
    EXPECT_EQ(ws->Settings().ReadInt("WEB", "UPDATE_BROWSER", 9), 0);
}

TEST_F(SettingsDialogTest, CaptureFolder) {
    struct Case {
        std::string typed;
        // The capture folder afterwards; empty: the one before.
        std::string folder;
        // Numbers of the messages OK shows; 168 refuses the folder.
        std::vector<int> messages;
    };
    const std::string photos = home.File("photos");
    // A folder must exist to be taken, so a missing one, empty text and the path of a plain file
    // are refused. A bare name is resolved beside the program, which makes "capture" the folder
    // already in use.
    for (const Case& c : {
             Case{photos, photos, {}},
             // A bare name is the folder beside the program, as when the settings are read.
             Case{"photos", photos, {}},
             // The file system tells letter cases apart: no such folder.
             Case{home.File("CAPTURE"), "", {168}},
             // The same folder written otherwise is no change.
             Case{"capture", "", {}},
             Case{home.File("capture/"), "", {}},
             Case{home.File("missing"), "", {168}},
             Case{"", "", {168}},
             Case{home.File("vextrona.ini"), "", {168}},
         }) {
        Make("");
        prompter.shown.clear();
        // Taken after Make, because each case starts with a new workspace.
        const std::string before = ws->capture.CaptureFolder;
        dialog.SetText(control::kCaptureFolder, c.typed);
        ws->ApplySettings(dialog);
        EXPECT_EQ(ws->capture.CaptureFolder, c.folder.empty() ? before : c.folder) << c.typed;
        // The file keeps the text as typed, "photos" for instance, while the session holds the
        // full path. The fallback "-" shows that nothing was written for a refused or unchanged
        // folder.
        EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "CAPTURE_DIR", "-", 260),
                  c.folder.empty() ? "-" : c.typed)
            << c.typed;
        EXPECT_EQ(prompter.Ids(), c.messages) << c.typed;
        EXPECT_EQ(ws->capture.CaptureType, 0) << "the other settings are still applied";
    }
}

TEST_F(SettingsDialogTest, QualityAndDefaultSize) {
    Make(kConfigured);
    Choose(control::kQualityFirst, 4, 0);
    // Blanks before the number and letters after it do no harm: " 300" reads as 300 and "200px" as
    // 200.
    dialog.SetText(control::kWidth, " 300");
    dialog.SetText(control::kHeight, "200px");
    ws->ApplySettings(dialog);
    EXPECT_EQ(std::tie(ws->pictureSettings.DefaultWidth, ws->pictureSettings.DefaultHeight),
              std::make_tuple(300, 200));
    // The largest side the settings take.
    dialog.SetText(control::kWidth, "9999");
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->pictureSettings.DefaultWidth, 9999);
    EXPECT_TRUE(prompter.shown.empty());
    // Back from the largest side to 300, so the checks below see the result of several OKs on the
    // same dialog.
    dialog.SetText(control::kWidth, "300");
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->pictureSettings.QualityIndex, 0);
    EXPECT_EQ(ws->pictureSettings.DefaultWidth, 300);
    EXPECT_EQ(ws->pictureSettings.DefaultHeight, 200);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "JPEG_QUALITY", 9), 0);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "DEFAULT_WIDTH", 9), 300);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "DEFAULT_HEIGHT", 9), 200);
    EXPECT_EQ(view.controller.Text(control::kRatioText), "(300:200)");
    // The flag has to be down once OK is done.
    EXPECT_FALSE(ws->controller.ControlsUpdating);
}

TEST_F(SettingsDialogTest, ProgressiveOutputIsOffUnlessStoredAsOneAndOnlyAChangeWritten) {
    struct Case {
        const char* stored;
        bool checked;
    };
    // The number at the start of the value decides, so " 1x" counts as 1. Any other number, 2 and
    // -1 included, means off.
    const Case cases[] = {
        {"", false},
        {"PROGRESSIVE=0\n", false},
        {"PROGRESSIVE=1\n", true},
        {"PROGRESSIVE= 1x\n", true},
        // Hand-edited values the dialog never stores.
        {"PROGRESSIVE=2\n", false},
        {"PROGRESSIVE=-1\n", false},
        {"PROGRESSIVE=yes\n", false},
    };
    for (const Case& c : cases) {
        std::string settings = kConfigured;
        // Puts the line into the [PICTURE] section, ahead of its first key; appended to the text
        // it would land in [WEB].
        settings.insert(settings.find("JPEG_QUALITY"), c.stored);
        Make(settings);
        EXPECT_EQ(dialog.Checked(control::kProgressive), c.checked) << c.stored;
        EXPECT_EQ(ws->pictureSettings.SlotCoding(),
                  c.checked ? JpegCoding::kProgressive : JpegCoding::kBaseline)
            << c.stored;
        ws->ApplySettings(dialog);
        // Even PROGRESSIVE=2 stays in the file, since the box was not touched.
        EXPECT_EQ(SettingsText(), settings) << c.stored;
    }

    Make(kConfigured);
    dialog.SetChecked(control::kProgressive, true);
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->pictureSettings.SlotCoding(), JpegCoding::kProgressive);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "PROGRESSIVE", 9), 1);
    // The stored 1 must also be found by a new workspace before it is switched off again.
    Make(SettingsText());
    EXPECT_TRUE(dialog.Checked(control::kProgressive));
    dialog.SetChecked(control::kProgressive, false);
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "PROGRESSIVE", 9), 0);
    EXPECT_EQ(ws->pictureSettings.SlotCoding(), JpegCoding::kBaseline);
}

TEST_F(SettingsDialogTest, DefaultSizeOutsideOneTo9999IsRefused) {
    struct Case {
        std::string width;
        std::string height;
    };
    // The two sides are taken or refused together: with 0 by 200 the height stays 480 although 200
    // alone would do. The limit is 9999, so 10000 is refused, as is a number too large for an int.
    for (const Case& c : {Case{"0", "200"}, Case{"300", "-5"}, Case{"abc", "200"}, Case{"", ""},
                          Case{"99999999999", "200"}, Case{"10000", "200"}, Case{"300", "18000"}}) {
        Make(kConfigured);
        prompter.shown.clear();
        dialog.SetText(control::kWidth, c.width);
        dialog.SetText(control::kHeight, c.height);
        ws->ApplySettings(dialog);
        EXPECT_EQ(ws->pictureSettings.DefaultWidth, 640) << c.width << "x" << c.height;
        EXPECT_EQ(ws->pictureSettings.DefaultHeight, 480) << c.width << "x" << c.height;
        EXPECT_EQ(SettingsText(), kConfigured) << c.width << "x" << c.height;
        // One message, even when both sides are empty.
        EXPECT_EQ(prompter.Ids(), std::vector<int>{180}) << c.width << "x" << c.height;
        EXPECT_EQ(view.controller.Text(control::kRatioText), "(640:480)");
    }
}

TEST_F(SettingsDialogTest, BrowseForTheCaptureFolder) {
    Make("");
    dialog.SetText(control::kCaptureFolder, "typed");
    // No folder has been set as the fake's answer yet, which stands for a cancelled chooser.
    ws->BrowseCaptureFolder(dialog);
    ASSERT_EQ(dialogs.askedFolderChoosers.size(), 1u);
    EXPECT_EQ(dialogs.askedFolderChoosers[0].title, "写真を取り込むフォルダーを指定してください");
    // The chooser starts at the session's folder, so text typed but not confirmed does not
    // influence it.
    EXPECT_EQ(dialogs.askedFolderChoosers[0].initialFolder, ws->capture.CaptureFolder)
        << "not the edit";
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), "typed") << "cancelled";

    dialogs.chosenFolder = home.File("photos");
    ws->BrowseCaptureFolder(dialog);
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), home.File("photos"));
    EXPECT_NE(ws->capture.CaptureFolder, home.File("photos")) << "only OK changes the session";
}

// WATCH_DIR is a bare name on purpose: the dialog has to show and keep it as written, not as a
// full path.
constexpr const char* kLinuxCameras =
    "[CAPTURE]\nCAPTURE_TYPE=0\nGPHOTO_MODEL=Canon EOS 600D\nGPHOTO_PORT=usb:001,005\n"
    "WATCH_DIR=incoming\n";

TEST_F(SettingsDialogTest, KeepOnCardIsLoadedAndOnlyAChangeWritten) {
    struct Case {
        std::string stored;
        bool checked;
        bool clicked;
        std::string written;
    };
    const std::string base = "[CAPTURE]\nCAPTURE_TYPE=0\n";
    // Any value shown as checked is left alone until the box is clicked, so 7 stays 7. It counts
    // as checked here, unlike a PROGRESSIVE of 2. A click writes 1 or 0.
    for (const Case& c : {Case{"", false, false, ""}, Case{"", false, true, "KEEP_ON_CARD=1\n"},
                          Case{"KEEP_ON_CARD=1\n", true, false, "KEEP_ON_CARD=1\n"},
                          Case{"KEEP_ON_CARD=1\n", true, true, "KEEP_ON_CARD=0\n"},
                          Case{"KEEP_ON_CARD=7\n", true, false, "KEEP_ON_CARD=7\n"}}) {
        SCOPED_TRACE(c.stored + (c.clicked ? " clicked" : ""));
        Make(base + c.stored);
        EXPECT_EQ(dialog.Checked(control::kKeepOnCard), c.checked);
        if (c.clicked) dialog.SetChecked(control::kKeepOnCard, !c.checked);
        ws->ApplySettings(dialog);
        EXPECT_EQ(SettingsText(), base + c.written);
    }
}

TEST_F(SettingsDialogTest, LinuxCameraSettingsAreLoadedAndOnlyChangesWritten) {
    struct Case {
        std::string model;
        std::string port;
        std::string folder;
        std::string written;
    };
    // Blanks and tabs around the model and port are dropped before comparing, so the second case
    // is no change. Clearing the port keeps its key with an empty value. The changed keys stay in
    // their places in the file.
    for (const Case& c : {
             Case{"Canon EOS 600D", "usb:001,005", "incoming", kLinuxCameras},
             Case{" Canon EOS 600D\t", "usb:001,005 ", "incoming", kLinuxCameras},
             Case{"Nikon DSC D90", "", "incoming",
                  "[CAPTURE]\nCAPTURE_TYPE=0\nGPHOTO_MODEL=Nikon DSC D90\nGPHOTO_PORT=\n"
                  "WATCH_DIR=incoming\n"},
             Case{"Canon EOS 600D", "usb:001,005", "/srv/ftp/upload",
                  "[CAPTURE]\nCAPTURE_TYPE=0\nGPHOTO_MODEL=Canon EOS 600D\n"
                  "GPHOTO_PORT=usb:001,005\nWATCH_DIR=/srv/ftp/upload\n"},
         }) {
        Make(kLinuxCameras);
        EXPECT_EQ(dialog.Text(control::kGphotoModel), "Canon EOS 600D");
        EXPECT_EQ(dialog.Text(control::kGphotoPort), "usb:001,005");
        EXPECT_EQ(dialog.Text(control::kWatchFolder), "incoming");
        dialog.SetText(control::kGphotoModel, c.model);
        dialog.SetText(control::kGphotoPort, c.port);
        dialog.SetText(control::kWatchFolder, c.folder);
        ws->ApplySettings(dialog);
        EXPECT_EQ(SettingsText(), c.written) << c.model << "|" << c.port << "|" << c.folder;
        EXPECT_TRUE(prompter.shown.empty()) << "no camera was opened";
    }
}

// An empty edit for a key that is not in the file is no change, so no empty keys appear.
TEST_F(SettingsDialogTest, NoSettingsOfTheLinuxCamerasAreWrittenWhenTheirEditsStayEmpty) {
    Make(kConfigured);
    EXPECT_EQ(dialog.Text(control::kGphotoModel), "");
    EXPECT_EQ(dialog.Text(control::kWatchFolder), "");
    ws->ApplySettings(dialog);
    EXPECT_EQ(SettingsText(), kConfigured);
}

// The watched folder stands for every camera here: its driver opens without hardware.
TEST_F(SettingsDialogTest, ChoosingTheWatchedFolderOpensItOnTheFolderTyped) {
    Make(kConfigured);
    // Make does not set the view, and the driver's timer runs on it.
    ws->View = &view;
    home.Write("incoming/.keep", "");
    dialog.SetChecked(control::kCameraNone, false);
    dialog.SetChecked(control::kCameraWatchedFolder, true);
    // The folder and the camera change in the same OK, so the driver has to open on the folder
    // just typed, not on the stored one, which does not exist here.
    dialog.SetText(control::kWatchFolder, home.File("incoming"));
    ws->ApplySettings(dialog);
    EXPECT_TRUE(prompter.shown.empty());
    // 12 is the type of the watched folder, the last of the camera buttons.
    EXPECT_EQ(ws->capture.CaptureType, 12);
    EXPECT_TRUE(ws->capture.CameraReady);
    EXPECT_TRUE(view.timerRunning);
    EXPECT_EQ(ws->Settings().ReadInt("CAPTURE", "CAPTURE_TYPE", 0), 12);
    EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "WATCH_DIR", "", 260), home.File("incoming"));

    // Switching back closes the folder's driver and its timer.
    dialog = FakeControls();
    ws->LoadSettingsDialog(dialog);
    EXPECT_TRUE(dialog.Checked(control::kCameraWatchedFolder));
    dialog.SetChecked(control::kCameraWatchedFolder, false);
    dialog.SetChecked(control::kCameraNone, true);
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->capture.CaptureType, 0);
    EXPECT_FALSE(ws->capture.CameraReady);
    EXPECT_EQ(ws->capture.CameraDriver, nullptr);
    EXPECT_FALSE(view.timerRunning);
    EXPECT_EQ(ws->capture.CaptureEnabled, 0);
}

TEST_F(SettingsDialogTest, TheSameWatchedFolderIsRetriedAndAChangedOneReopened) {
    Make("[CAPTURE]\nCAPTURE_TYPE=12\nWATCH_DIR=incoming\n");
    // Fails with message 195 and leaves the camera configured but not ready, which is the state
    // the retry below starts from.
    ws->InitCamera();
    ASSERT_EQ(prompter.Ids(), std::vector<int>{195}) << "the folder does not exist yet";
    prompter.shown.clear();

    home.Write("incoming/.keep", "");
    // Neither the type nor the folder has changed, but the folder exists by now, so trying again
    // succeeds.
    ws->ApplySettings(dialog);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ws->capture.CameraReady) << "OK with the same camera retried it";

    // A ready camera whose folder changes opens anew, on the new folder.
    dialog.SetText(control::kWatchFolder, "missing");
    // The changed folder is stored even though opening it fails, and the camera that was ready
    // before is gone.
    ws->ApplySettings(dialog);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{195});
    EXPECT_FALSE(ws->capture.CameraReady);
    EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "WATCH_DIR", "", 260), "missing");
}

TEST_F(SettingsDialogTest, AChangedGphotoSettingLeavesAnotherReadyCameraAlone) {
    Make("[CAPTURE]\nCAPTURE_TYPE=12\nWATCH_DIR=incoming\n");
    home.Write("incoming/.keep", "");
    ASSERT_TRUE(ws->InitCamera());
    // The workspace still owns the driver; the bare pointer is kept for comparison, since a
    // reopened camera would be another object.
    const Camera* driver = ws->capture.CameraDriver.get();
    // This setting belongs to another kind of camera, so it is stored without touching the watched
    // folder's driver.
    dialog.SetText(control::kGphotoModel, "Nikon DSC D90");
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->capture.CameraDriver.get(), driver);
    EXPECT_TRUE(ws->capture.CameraReady);
    EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "GPHOTO_MODEL", "", 260), "Nikon DSC D90");
}

TEST_F(SettingsDialogTest, BrowseForTheWatchFolder) {
    Make("[CAPTURE]\nWATCH_DIR=incoming\n");
    dialog.SetText(control::kWatchFolder, "typed");
    ws->BrowseWatchFolder(dialog);
    ASSERT_EQ(dialogs.askedFolderChoosers.size(), 1u);
    EXPECT_EQ(dialogs.askedFolderChoosers[0].title, "写真が届くフォルダーを指定してください");
    // Here the chooser starts from the stored text as it stands, neither resolved to a full path
    // nor taken from the edit.
    EXPECT_EQ(dialogs.askedFolderChoosers[0].initialFolder, "incoming");
    EXPECT_EQ(dialog.Text(control::kWatchFolder), "typed") << "cancelled";

    dialogs.chosenFolder = home.File("photos");
    ws->BrowseWatchFolder(dialog);
    EXPECT_EQ(dialog.Text(control::kWatchFolder), home.File("photos"));
    EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "WATCH_DIR", "", 260), "incoming")
        << "only OK stores it";
}

TEST_F(SettingsDialogTest, ADetectedCameraFillsModelAndPort) {
    const std::vector<GphotoCameraEntry> detected = {{"Canon EOS 600D", "usb:001,005"},
                                                     {"Nikon DSC D90", "usb:002,003"}};
    struct Case {
        // The position picked in the list; no value stands for a cancelled choice.
        std::optional<size_t> answer;
        std::string model;
        std::string port;
    };
    // With two entries, index 2 is one past the end and must be ignored like a cancelled choice,
    // leaving both edits as typed.
    for (const Case& c :
         {Case{1, "Nikon DSC D90", "usb:002,003"}, Case{0, "Canon EOS 600D", "usb:001,005"},
          Case{std::nullopt, "typed", "usb:"}, Case{2, "typed", "usb:"}}) {
        Make("");
        dialogs.askedLists.clear();
        dialogs.chosenEntry = c.answer;
        dialog.SetText(control::kGphotoModel, "typed");
        dialog.SetText(control::kGphotoPort, "usb:");
        ws->ChooseGphotoCamera(dialog, detected);
        ASSERT_EQ(dialogs.askedLists.size(), 1u);
        EXPECT_EQ(dialogs.askedLists[0].title, "使用するカメラを選んでください");
        EXPECT_EQ(dialogs.askedLists[0].entries,
                  (std::vector<std::string>{"Canon EOS 600D (usb:001,005)",
                                            "Nikon DSC D90 (usb:002,003)"}));
        EXPECT_EQ(dialog.Text(control::kGphotoModel), c.model);
        EXPECT_EQ(dialog.Text(control::kGphotoPort), c.port);
        EXPECT_TRUE(prompter.shown.empty());
        // The pick fills the edits alone; without OK the model is not in the file.
        EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "GPHOTO_MODEL", "-", 260), "-");
    }
}

TEST_F(SettingsDialogTest, NoDetectedCameraSaysSoAndAsksNothing) {
    Make("");
    dialog.SetText(control::kGphotoModel, "typed");
    // An empty list of cameras gives message 190 instead of a list with nothing to pick, and the
    // typed model stays.
    ws->ChooseGphotoCamera(dialog, {});
    EXPECT_EQ(prompter.Ids(), std::vector<int>{190});
    EXPECT_TRUE(dialogs.askedLists.empty());
    EXPECT_EQ(dialog.Text(control::kGphotoModel), "typed");
}

TEST_F(SettingsDialogTest, OpenSettingsRunsTheDialogOnTheWorkspace) {
    Make(kConfigured);
    Workspace* run = nullptr;
    // The fake calls this in place of showing a dialog. Comparing addresses proves that the dialog
    // was given this very workspace, not a copy.
    dialogs.settingsDialog = [&](Workspace& w) { run = &w; };
    ws->OpenSettings();
    EXPECT_EQ(run, ws.get());
}

}  // namespace
