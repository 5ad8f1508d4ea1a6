#include <gtest/gtest.h>

#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

// A workspace with its picture settings read and a controller, and the settings dialog's
// controls filled from it.
class SettingsDialogTest : public ::testing::Test {
  protected:
    SettingsDialogTest() { home.Write("photos/.keep", ""); }

    Workspace& Make(const std::string& settings) {
        home.Write("vextrona.ini", settings);
        ws = std::make_unique<Workspace>(Ports{.prompter = &prompter, .dialogs = &dialogs});
        ws->InitPictureSurfaces();
        ws->PrepareBrowser();
        ws->ControllerWindow = &view.controller;
        dialog = FakeControls();
        ws->LoadSettingsDialog(dialog);
        return *ws;
    }
    // Checks button `index` of the radio group starting at `first`, as a click does.
    void Choose(int first, int count, int index) {
        for (int i = 0; i < count; ++i) dialog.SetChecked(first + i, i == index);
    }
    std::string SettingsText() const { return home.Read("vextrona.ini"); }

    ProgramHome home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    FakeView view;
    std::unique_ptr<Workspace> ws;
    FakeControls dialog;
};

constexpr const char* kConfigured =
    "[CAPTURE]\nCAPTURE_TYPE=0\n[PICTURE]\nJPEG_QUALITY=2\nDEFAULT_WIDTH=640\n"
    "DEFAULT_HEIGHT=480\n[WEB]\nUPDATE_BROWSER=1\n";

TEST_F(SettingsDialogTest, LoadsTheControlsFromTheSession) {
    Workspace& w = Make(kConfigured);
    EXPECT_TRUE(dialog.Checked(control::kCameraNone));
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), w.CaptureFolder);
    EXPECT_EQ(dialog.Text(control::kWidth), "640");
    EXPECT_EQ(dialog.Text(control::kHeight), "480");
    EXPECT_TRUE(dialog.Checked(control::kQualityFirst + 2));
    EXPECT_TRUE(dialog.Checked(control::kShowInBrowser));
    EXPECT_TRUE(dialog.Checked(control::kRefreshBrowser));
    EXPECT_TRUE(dialog.Enabled(control::kRefreshBrowser));
}

TEST_F(SettingsDialogTest, OutOfRangeValuesCheckTheFirstButton) {
    struct Case {
        int captureType;
        int qualityIndex;
        int cameraButton;
        int qualityButton;
    };
    for (const Case& c : {Case{-1, 1, 0, 1}, Case{11, 3, 0, 3}, Case{-7, -1, 0, 0},
                          Case{10, 4, 10, 0}, Case{3, 0, 3, 0}}) {
        Make("");
        ws->CaptureType = c.captureType;
        ws->QualityIndex = c.qualityIndex;
        dialog = FakeControls();
        ws->LoadSettingsDialog(dialog);
        for (int i = 0; i <= 10; ++i) {
            EXPECT_EQ(dialog.Checked(control::kCameraNone + i), i == c.cameraButton)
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

TEST_F(SettingsDialogTest, OkRetriesAConfiguredCameraThatIsNotReady) {
    // Without VEXTRONA_CANON_SDK the Canon camera stays unready.
    Make("[CAPTURE]\nCAPTURE_TYPE=01\n");
    ws->ApplySettings(dialog);
    EXPECT_EQ(SettingsText(), "[CAPTURE]\nCAPTURE_TYPE=1\n");
    EXPECT_FALSE(ws->CameraReady);
    EXPECT_EQ(ws->CaptureEnabled, 0);
    EXPECT_FALSE(view.controller.Enabled(control::kCapture));
}

TEST_F(SettingsDialogTest, NoneChosenWhenNeverConfiguredStoresZero) {
    Make("");
    ASSERT_EQ(ws->CaptureType, -1);
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->CaptureType, 0);
    EXPECT_EQ(ws->Settings().ReadInt("CAPTURE", "CAPTURE_TYPE", -9), 0);
}

TEST_F(SettingsDialogTest, BrowserCheckBoxes) {
    Make(kConfigured);
    dialog.SetChecked(control::kShowInBrowser, false);
    ws->BrowserCheckClicked(dialog);
    EXPECT_FALSE(dialog.Enabled(control::kRefreshBrowser));
    EXPECT_TRUE(dialog.Checked(control::kRefreshBrowser)) << "keeps its check";
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->UpdateBrowser, -1);
    EXPECT_EQ(ws->Settings().ReadInt("WEB", "UPDATE_BROWSER", 9), -1);

    dialog = FakeControls();
    ws->LoadSettingsDialog(dialog);
    EXPECT_FALSE(dialog.Checked(control::kShowInBrowser));
    EXPECT_FALSE(dialog.Checked(control::kRefreshBrowser));
    EXPECT_FALSE(dialog.Enabled(control::kRefreshBrowser));

    dialog.SetChecked(control::kShowInBrowser, true);
    ws->BrowserCheckClicked(dialog);
    EXPECT_TRUE(dialog.Enabled(control::kRefreshBrowser));
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->Settings().ReadInt("WEB", "UPDATE_BROWSER", 9), 0);
}

TEST_F(SettingsDialogTest, CaptureFolder) {
    struct Case {
        std::string typed;
        bool stored;
        std::vector<int> messages;
    };
    const std::string photos = home.File("photos");
    for (const Case& c : {
             Case{photos, true, {}},
             Case{home.File("CAPTURE"), false, {}},
             Case{home.File("missing"), false, {168}},
             Case{"", false, {168}},
             Case{home.File("vextrona.ini"), false, {168}},
         }) {
        Make("");
        prompter.shown.clear();
        const std::string before = ws->CaptureFolder;
        dialog.SetText(control::kCaptureFolder, c.typed);
        ws->ApplySettings(dialog);
        EXPECT_EQ(ws->CaptureFolder, c.stored ? c.typed : before) << c.typed;
        EXPECT_EQ(ws->Settings().ReadText("CAPTURE", "CAPTURE_DIR", "-", 260),
                  c.stored ? c.typed : "-")
            << c.typed;
        EXPECT_EQ(prompter.Ids(), c.messages) << c.typed;
        EXPECT_EQ(ws->CaptureType, 0) << "the other settings are still applied";
    }
}

TEST_F(SettingsDialogTest, QualityAndDefaultSize) {
    Make(kConfigured);
    Choose(control::kQualityFirst, 4, 0);
    dialog.SetText(control::kWidth, " 300");
    dialog.SetText(control::kHeight, "200px");
    ws->ApplySettings(dialog);
    EXPECT_EQ(ws->QualityIndex, 0);
    EXPECT_EQ(ws->DefaultWidth, 300);
    EXPECT_EQ(ws->DefaultHeight, 200);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "JPEG_QUALITY", 9), 0);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "DEFAULT_WIDTH", 9), 300);
    EXPECT_EQ(ws->Settings().ReadInt("PICTURE", "DEFAULT_HEIGHT", 9), 200);
    EXPECT_EQ(view.controller.Text(control::kRatioText), "(300:200)");
    EXPECT_FALSE(ws->ControlsUpdating);
}

TEST_F(SettingsDialogTest, DefaultSizeOfZeroOrLessIsRefused) {
    struct Case {
        std::string width;
        std::string height;
    };
    for (const Case& c : {Case{"0", "200"}, Case{"300", "-5"}, Case{"abc", "200"}, Case{"", ""},
                          Case{"99999999999", "200"}}) {
        Make(kConfigured);
        prompter.shown.clear();
        dialog.SetText(control::kWidth, c.width);
        dialog.SetText(control::kHeight, c.height);
        ws->ApplySettings(dialog);
        EXPECT_EQ(ws->DefaultWidth, 640) << c.width << "x" << c.height;
        EXPECT_EQ(ws->DefaultHeight, 480) << c.width << "x" << c.height;
        EXPECT_EQ(SettingsText(), kConfigured) << c.width << "x" << c.height;
        EXPECT_EQ(prompter.Ids(), std::vector<int>{180}) << c.width << "x" << c.height;
        EXPECT_EQ(view.controller.Text(control::kRatioText), "(640:480)");
    }
}

TEST_F(SettingsDialogTest, BrowseForTheCaptureFolder) {
    Make("");
    dialog.SetText(control::kCaptureFolder, "typed");
    ws->BrowseCaptureFolder(dialog);
    ASSERT_EQ(dialogs.askedFolderChoosers.size(), 1u);
    EXPECT_EQ(dialogs.askedFolderChoosers[0].title, "写真を取り込むフォルダーを指定してください");
    EXPECT_EQ(dialogs.askedFolderChoosers[0].initialFolder, ws->CaptureFolder) << "not the edit";
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), "typed") << "cancelled";

    dialogs.chosenFolder = home.File("photos");
    ws->BrowseCaptureFolder(dialog);
    EXPECT_EQ(dialog.Text(control::kCaptureFolder), home.File("photos"));
    EXPECT_NE(ws->CaptureFolder, home.File("photos")) << "only OK changes the session";
}

TEST_F(SettingsDialogTest, OpenSettingsRunsTheDialogOnTheWorkspace) {
    Make(kConfigured);
    Workspace* run = nullptr;
    dialogs.settingsDialog = [&](Workspace& w) { run = &w; };
    ws->OpenSettings();
    EXPECT_EQ(run, ws.get());
}

}  // namespace
