/*
 * Checks the picture controller, the panel with slot number, sizes and check boxes, by running a
 * real workspace against fake controls. A text change in a fake control comes back through the
 * fixture's callback, so typing in a test takes the route of a user's edit: callback, workspace
 * method, then the page, the slot picture and the other controls. The callback covers text alone,
 * so tests that set a check box call its click method themselves. Tests that need slots first call
 * OpenPage or load real pages from a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

class ImageControllerTest : public ::testing::Test {
  protected:
    // The settings file and the callback must be in place before StartUp, which reads the first
    // and fills the controls that fire the second.
    ImageControllerTest() {
        home.Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n");
        // The controller's change notifications, wired as the dialog wires them.
        controls.onTextChanged = [this](int id) {
            if (id == control::kSlotNumber) ws.GoToEnteredSlot();
            if (id == control::kWidth || id == control::kHeight) ws.SizeEdited(controls, id);
        };
        ws.StartUp(&view);
    }

    // A page of `count` slots whose files are missing, so each slot shows a blank picture.
    void OpenPage(int count) {
        // The slots are named "1", "2" and so on, and none of these files is ever written.
        for (int i = 1; i <= count; ++i)
            ws.openPage.SlotPaths.push_back(home.File(std::to_string(i)));
        ws.openPage.SlotCount = count;
        // CurrentSlot counts from 0, while the slot number in the panel counts from 1.
        ws.openPage.CurrentSlot = 0;
        ws.openPage.PageOpen = 1;
        ws.LoadSlotPicture();
        ws.UpdateController();
        // Forgets what loading may have reported, so a test sees the messages of its own steps.
        prompter.shown.clear();
    }

    std::string Text(int id) const { return controls.Text(id); }

    // Members are destroyed in reverse order. The workspace comes last because it holds pointers
    // to the prompter and the view, and the controls reference needs the view before it.
    ProgramHome home;
    FakePrompter prompter;
    FakeView view;
    FakeControls& controls = view.controller;
    Workspace ws{Ports{&prompter}};
};

TEST_F(ImageControllerTest, StartWithoutAPage) {
    EXPECT_EQ(ws.controller.ControllerWindow, &controls);
    EXPECT_TRUE(controls.visible);
    for (int id : {control::kWidth, control::kHeight, control::kSlotNumber, control::kSlotCount}) {
        EXPECT_EQ(Text(id), "") << id;
    }
    EXPECT_TRUE(controls.Checked(control::kFixRatio));
    EXPECT_TRUE(controls.Checked(control::kAutoForward));
    // The settings file names no default size, so this is the built-in 480 by 360.
    EXPECT_EQ(Text(control::kRatioText), "(480:360)");
}

TEST_F(ImageControllerTest, CheckBoxesFollowTheSettings) {
    home.Write("vextrona.ini",
               "[CAPTURE]\nCAPTURE_TYPE=0\nAUTO_FORWARD=0\n[PICTURE]\nFIX_RATIO=0\n"
               "DEFAULT_WIDTH=640\nDEFAULT_HEIGHT=480\n");
    // The fixture's workspace has already read its settings, so the rewritten file needs a second
    // workspace and a view of its own.
    FakeView otherView;
    Workspace other{Ports{&prompter}};
    other.StartUp(&otherView);
    EXPECT_FALSE(otherView.controller.Checked(control::kFixRatio));
    EXPECT_FALSE(otherView.controller.Checked(control::kAutoForward));
    EXPECT_EQ(otherView.controller.Text(control::kRatioText), "(640:480)");
}

TEST_F(ImageControllerTest, NextWalksToTheLastSlotAndStops) {
    OpenPage(5);
    EXPECT_FALSE(controls.Enabled(control::kPrevious));
    EXPECT_TRUE(controls.Enabled(control::kNext));
    EXPECT_EQ(Text(control::kSlotNumber), "1");
    EXPECT_EQ(Text(control::kSlotCount), "/5");
    EXPECT_EQ(Text(control::kWidth), "480");
    // Four steps lead from index 0 to index 4, the last of five slots, shown as "5".
    for (int i = 0; i < 4; ++i) ws.NextSlot();
    EXPECT_EQ(ws.openPage.CurrentSlot, 4);
    EXPECT_FALSE(controls.Enabled(control::kNext));
    EXPECT_TRUE(controls.Enabled(control::kPrevious));
    EXPECT_EQ(Text(control::kSlotNumber), "5");
    ws.PreviousSlot();
    EXPECT_EQ(Text(control::kSlotNumber), "4");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ImageControllerTest, ATypedSizeStaysForEverySlotUntilAnotherPageUnlessKept) {
    std::string page;
    home.Write("site/.keep", "");
    for (const auto& [name, width, height] :
         {std::tuple{"p1.jpg", 100, 50}, std::tuple{"p2.jpg", 64, 48},
          std::tuple{"p3.jpg", 30, 40}}) {
        PictureSurface picture;
        picture.Create(width, height, 0x336699);
        ASSERT_TRUE(WritePictureFile(home.File(std::string("site/") + name), picture, 90));
        page += std::string("<img src=") + name + ">";
    }
    const std::string pageA = home.Write("site/a.htm", page + "\n");
    const std::string pageB = home.Write("site/b.htm", page + "\n");
    // The settings dialog stores -1 here when showing pages in the browser is switched off.
    ws.browser.UpdateBrowser = -1;
    ASSERT_TRUE(ws.LoadPage(pageA, true));
    const auto shown = [this] { return Text(control::kWidth) + "x" + Text(control::kHeight); };
    EXPECT_EQ(shown(), "100x50");
    ws.NextSlot();
    EXPECT_EQ(shown(), "64x48");

    // Typed once, the size holds for every slot of the page.
    controls.SetText(control::kWidth, "300");
    EXPECT_EQ(shown(), "300x225");
    // Starting at the second slot, the steps visit the third, the second and the first, so the
    // typed size is checked on every picture of the page.
    for (const auto step :
         {&Workspace::NextSlot, &Workspace::PreviousSlot, &Workspace::PreviousSlot}) {
        (ws.*step)();
        EXPECT_EQ(shown(), "300x225");
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::make_tuple(300, 225));
    }
    // Another page shows its pictures' sizes again.
    ASSERT_TRUE(ws.LoadPage(pageB, true));
    EXPECT_EQ(shown(), "100x50");

    // Kept, it stays across pages and starts; the size typed later is the one kept.
    controls.SetChecked(control::kKeepSize, true);
    ws.KeepSizeClicked();
    // The height follows the default size, not the picture: 200 * 360 / 480 is 150, while the 100
    // by 50 picture in the first slot would give 100.
    controls.SetText(control::kWidth, "200");
    ASSERT_TRUE(ws.LoadPage(pageA, true));
    EXPECT_EQ(shown(), "200x150");
    FakeView otherView;
    Workspace other{Ports{&prompter}};
    other.StartUp(&otherView, false);
    EXPECT_TRUE(otherView.controller.Checked(control::kKeepSize));
    other.browser.UpdateBrowser = -1;
    ASSERT_TRUE(other.LoadPage(pageB, true));
    EXPECT_EQ(otherView.controller.Text(control::kWidth), "200");
    EXPECT_EQ(otherView.controller.Text(control::kHeight), "150");

    // No longer kept: the next start and the next page forget it.
    controls.SetChecked(control::kKeepSize, false);
    ws.KeepSizeClicked();
    // A missing key would read as -1, so 0 proves that the kept width was overwritten.
    EXPECT_EQ(SettingsFile(home.File("vextrona.ini")).ReadInt("PICTURE", "KEPT_WIDTH", -1), 0);
    ASSERT_TRUE(ws.LoadPage(pageB, true));
    EXPECT_EQ(shown(), "100x50");
}

TEST_F(ImageControllerTest, TypingASlotNumber) {
    OpenPage(5);
    ws.NextSlot();
    ws.NextSlot();
    controls.SetText(control::kSlotNumber, "5");
    EXPECT_EQ(ws.openPage.CurrentSlot, 4);
    controls.SetText(control::kSlotNumber, "1");
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_TRUE(prompter.shown.empty());
    // A number past the last slot is reported, but the typed text stays in the edit and the
    // current slot does not move.
    controls.SetText(control::kSlotNumber, "12");
    EXPECT_EQ(prompter.Ids(), std::vector<int>{131});
    EXPECT_EQ(prompter.shown[0].text, "番号が範囲外です");
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
    EXPECT_EQ(Text(control::kSlotNumber), "12");

    prompter.shown.clear();
    // An emptied edit is silent, since it is a normal state between deleting one number and typing
    // the next.
    controls.SetText(control::kSlotNumber, "");
    EXPECT_TRUE(prompter.shown.empty());
    for (const char* outside : {"0", "x", "-3", "6"}) {
        controls.SetText(control::kSlotNumber, outside);
    }
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{131, 131, 131, 131}));
    EXPECT_EQ(ws.openPage.CurrentSlot, 0);
}

TEST_F(ImageControllerTest, FixedRatioFollowsTheDefaultSize) {
    OpenPage(1);
    struct Case {
        int edited;
        std::string text;
        int other;
        std::string expected;
    };
    // With 480 by 360 as the default, height 300 gives width 300 * 480 / 360 = 400, and width 640
    // gives height 480. Text that is no number counts as 0, and so does the side computed from it.
    for (const Case& c : {Case{control::kHeight, "300", control::kWidth, "400"},
                          Case{control::kWidth, "640", control::kHeight, "480"},
                          Case{control::kWidth, "abc", control::kHeight, "0"}}) {
        controls.SetText(c.edited, c.text);
        EXPECT_EQ(Text(c.other), c.expected) << c.text;
    }
    controls.SetText(control::kHeight, "300");
    EXPECT_EQ(ws.slotPicture.SlotWidth, 400);
    EXPECT_EQ(ws.slotPicture.SlotHeight, 300);
}

TEST_F(ImageControllerTest, SizesWithoutFixedRatioOrWithoutADefaultSize) {
    OpenPage(1);
    // Without the fixed ratio the height keeps its 360, and the slot takes even a negative width
    // as typed.
    ws.controller.FixRatio = 0;
    controls.SetText(control::kWidth, "-25");
    EXPECT_EQ(ws.slotPicture.SlotWidth, -25);
    EXPECT_EQ(Text(control::kHeight), "360");

    ws.controller.FixRatio = 1;
    // A default height of 0 leaves no ratio to apply, so the width is taken and the height stays
    // as it was.
    ws.pictureSettings.DefaultHeight = 0;
    controls.SetText(control::kWidth, "640");
    EXPECT_EQ(ws.slotPicture.SlotWidth, 640);
    EXPECT_EQ(Text(control::kHeight), "360");
}

TEST_F(ImageControllerTest, UpDownStepsInTens) {
    OpenPage(1);
    ws.controller.FixRatio = 0;
    struct Case {
        std::string start;
        int step;
        std::string expected;
    };
    // The units digit is dropped before the step of ten: 487 goes up to 490 but down to 470, not
    // 480. Results below 10 become 10, which covers 10 stepped down and -40 stepped up. Empty text
    // counts as 0.
    for (const Case& c : {Case{"487", 1, "490"}, Case{"487", -1, "470"}, Case{"10", -1, "10"},
                          Case{"3", 1, "10"}, Case{"-40", 1, "10"}, Case{"", 1, "10"}}) {
        for (int edit : {control::kWidth, control::kHeight}) {
            controls.SetText(edit, c.start);
            ws.StepSize(edit, c.step);
            EXPECT_EQ(Text(edit), c.expected) << c.start << " " << c.step;
        }
    }
    // The stepped value must reach the slot picture too, not just the edit.
    EXPECT_EQ(ws.slotPicture.SlotWidth, 10);
}

TEST_F(ImageControllerTest, SwitchingFixedRatioOnMakesTheHeightFollow) {
    OpenPage(1);
    controls.SetChecked(control::kFixRatio, false);
    ws.FixRatioClicked();
    controls.SetText(control::kWidth, "640");
    // With the ratio off, this height does not disturb the width of 640. Switching the ratio on
    // then keeps the width and recomputes the height as 640 * 360 / 480 = 480.
    controls.SetText(control::kHeight, "100");
    EXPECT_EQ(ws.controller.FixRatio, 0);
    controls.SetChecked(control::kFixRatio, true);
    ws.FixRatioClicked();
    EXPECT_EQ(ws.controller.FixRatio, 1);
    EXPECT_EQ(Text(control::kHeight), "480");
    EXPECT_EQ(ws.slotPicture.SlotHeight, 480);

    controls.SetChecked(control::kAutoForward, false);
    ws.AutoForwardClicked();
    EXPECT_EQ(ws.controller.AutoForward, 0);
}

TEST_F(ImageControllerTest, UpdateControllerFlags) {
    // Both flags start raised, so the zeros below show that the update cleared them for want of a
    // page.
    ws.undo.UndoAvailable = 1;
    ws.capture.CaptureEnabled = 1;
    ws.UpdateController();
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    EXPECT_EQ(Text(control::kWidth), "480");
    EXPECT_FALSE(controls.Enabled(control::kCapture));
    EXPECT_FALSE(controls.Enabled(control::kSlotNumber));

    // The shot's file name ends in the slot number counted from 1, so _0002 belongs to index 1: no
    // shot is found at index 0, and one is after NextSlot. The file and CameraReady must be set
    // before OpenPage, which updates the controller.
    home.Write("capture/" + ws.capture.SessionStamp + "_0002.JPG", "");
    ws.capture.CameraReady = true;
    OpenPage(3);
    EXPECT_EQ(ws.capture.CaptureEnabled, 1);
    EXPECT_TRUE(controls.Enabled(control::kCapture));
    EXPECT_EQ(ws.capture.ShotExists, 0);
    ws.NextSlot();
    EXPECT_EQ(ws.capture.ShotExists, 1);
}

TEST_F(ImageControllerTest, ViewMenuItemHidesAndShowsTheController) {
    ws.ToggleController();
    EXPECT_FALSE(ws.controller.ControllerVisible);
    EXPECT_FALSE(controls.visible);
    ws.ToggleController();
    EXPECT_TRUE(ws.controller.ControllerVisible);
    EXPECT_TRUE(controls.visible);
}

}  // namespace
