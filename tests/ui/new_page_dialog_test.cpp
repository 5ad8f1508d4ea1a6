/*
 * Drives the new-page dialog through its own widgets, looked up by control number, while the
 * prompts, the file choosers and the controller's window are fakes that record what was asked and
 * give the answers set beforehand. init builds a new workspace and dialog for each test. A test
 * then writes an ini file naming a template, or leaves it out, before Initialise or Run looks for
 * one. The results are read from the widgets, the recorded prompt numbers, the files written to
 * the site folder and the slot size in the workspace, which the dialog changes while it is being
 * edited.
 */
#include "ui/new_page_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>

#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"
#include "ui/up_down_buttons.h"
#include "workspace/workspace.h"

namespace {

// The marked block is what lets a page take a chosen number of pictures. changeToAFixedTemplate
// uses a template without it and finds the count disabled.
constexpr const char* kSpring =
    "<title>春のセール</title>\n<VEXTRONA_PICTURE>\n<img src=\"sample.jpg\">\n"
    "</VEXTRONA_PICTURE>\n";

// The real dialog on a workspace whose choosers are scripted.
class NewPageDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // One test object serves every test, so the fakes are assigned anew here; otherwise the
    // answers and recorded prompts of one test would still be there in the next.
    void init() {
        home = std::make_unique<ProgramHome>();
        site = std::make_unique<TempFolder>();
        temp = std::make_unique<TempFolder>();
        std::filesystem::create_directory(home->File("template"));
        spring = home->Write("template/spring.htm", kSpring);
        prompter = FakePrompter();
        dialogs = FakeDialogs();
        controller = FakeControls();
        // The controller's 200 x 150 differs from the 480 x 360 defaults set below, so a test can
        // tell from the slot size alone which of the two was applied.
        controller.texts[control::kWidth] = "200";
        controller.texts[control::kHeight] = "150";
        workspace = std::make_unique<Workspace>(Ports{.prompter = &prompter, .dialogs = &dialogs});
        workspace->folders.TempFolder = temp->Path();
        workspace->controller.ControllerWindow = &controller;
        workspace->InitPictureSurfaces();
        workspace->PrepareBrowser();
        workspace->browser.UpdateBrowser = -1;
        workspace->pictureSettings.DefaultWidth = 480;
        workspace->pictureSettings.DefaultHeight = 360;
        dialog = std::make_unique<NewPageDialog>(*workspace, nullptr);
    }

    // Released in the reverse of the order they were made: the dialog works on the workspace, and
    // the workspace was given the path of the temp folder.
    void cleanup() {
        dialog.reset();
        workspace.reset();
        temp.reset();
        site.reset();
        home.reset();
    }

    // No ini file names a template here, so Initialise has to prompt and then open the chooser on
    // the template folder. The label shows the text of the chosen page's title element.
    void firstUseAsksForATemplate() {
        dialogs.chosen = spring;
        dialog->Initialise();
        QCOMPARE(prompter.Ids(), std::vector<int>{143});
        QCOMPARE(dialogs.askedFolders, std::vector<std::string>{home->File("template")});
        QCOMPARE(dialog->windowTitle(), QStringLiteral("新規作成ダイアログ"));
        QCOMPARE(Label(control::kTemplateTitle)->text(), QStringLiteral("春のセール"));
        QCOMPARE(Edit(control::kPictureCount)->text(), QStringLiteral("10"));
        QCOMPARE(Edit(control::kWidth)->text(), QStringLiteral("480"));
        QCOMPARE(Edit(control::kHeight)->text(), QStringLiteral("360"));
        QCOMPARE(Label(control::kRatioText)->text(), QStringLiteral("(480:360)"));
        QVERIFY(qobject_cast<QCheckBox*>(Widget(control::kFixRatio))->isChecked());
        // The dialog has not been shown, so isVisible would be false for every child. isHidden
        // tells whether this one was hidden by itself.
        QVERIFY(!Widget(control::kPictureCountPrompt)->isHidden());
        QVERIFY(Edit(control::kPictureCount)->isEnabled());
        QCOMPARE(qobject_cast<QPushButton*>(Widget(control::kChangeTemplate))->text(),
                 QStringLiteral("変更"));
    }

    void cancelledChoiceEndsTheDialogAsCancel() {
        // 1 is neither the controller's width nor the default, so the 200 found afterwards must
        // have been written by the cancelled run. No file is set in the chooser, which makes it
        // answer as cancelled.
        workspace->slotPicture.SlotWidth = 1;
        QCOMPARE(dialog->Run(), int(QDialog::Rejected));
        QCOMPARE(workspace->slotPicture.SlotWidth, 200);
        QCOMPARE(prompter.Ids(), std::vector<int>{143});
    }

    void changeToAFixedTemplate() {
        SetTemplate(spring);
        dialog->Initialise();
        dialogs.chosen = home->Write("template/fixed.htm", "<img src=\"a.jpg\">\n");
        QTest::mouseClick(Widget(control::kChangeTemplate), Qt::LeftButton);
        QCOMPARE(prompter.Ids(), std::vector<int>{171});
        // This template has no title element, so the label falls back to the file's path.
        QCOMPARE(Label(control::kTemplateTitle)->text(), QString::fromStdString(*dialogs.chosen));
        QVERIFY(!Edit(control::kPictureCount)->isEnabled());
        QVERIFY(Widget(control::kPictureCountPrompt)->isHidden());
    }

    void stepButtons() {
        SetTemplate(spring);
        dialog->Initialise();
        // setChecked emits toggled but not clicked, so the workspace's flag is set along with the
        // box. With the ratio still fixed, the new height would move the width away from the 480
        // checked at the end.
        workspace->controller.FixRatio = 0;
        qobject_cast<QCheckBox*>(Widget(control::kFixRatio))->setChecked(false);
        Edit(control::kWidth)->setText(QStringLiteral("475"));
        // A step goes to a round value rather than adding a fixed amount: 475 goes up by 5 to 480,
        // and 12 goes down by 2 to 10.
        QTest::mouseClick(Steps(control::kWidthStep)->Up(), Qt::LeftButton);
        QCOMPARE(Edit(control::kWidth)->text(), QStringLiteral("480"));
        Edit(control::kHeight)->setText(QStringLiteral("12"));
        QTest::mouseClick(Steps(control::kHeightStep)->Down(), Qt::LeftButton);
        QCOMPARE(Edit(control::kHeight)->text(), QStringLiteral("10"));
        QCOMPARE(workspace->slotPicture.SlotWidth, 480);
        QCOMPARE(workspace->slotPicture.SlotHeight, 10);
    }

    void fixedRatioFollowsTheHeight() {
        SetTemplate(spring);
        dialog->Initialise();
        // The defaults give the ratio 480:360, so a height of 300 makes the width 300 * 480 / 360
        // = 400.
        Edit(control::kHeight)->setText(QStringLiteral("300"));
        QCOMPARE(Edit(control::kWidth)->text(), QStringLiteral("400"));
    }

    void cancelRestoresTheControllerSize() {
        SetTemplate(spring);
        dialog->Initialise();
        dialog->show();
        // An edit reaches the workspace at once, before OK, which is why cancelling has to put the
        // controller's 200 x 150 back.
        Edit(control::kWidth)->setText(QStringLiteral("640"));
        QCOMPARE(workspace->slotPicture.SlotWidth, 640);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(workspace->slotPicture.SlotWidth, 200);
        QCOMPARE(workspace->slotPicture.SlotHeight, 150);
    }

    void okMakesThePageAndOpensIt() {
        SetTemplate(spring);
        dialog->Initialise();
        dialog->show();
        Edit(control::kPictureCount)->setText(QStringLiteral("3"));
        // The answer has to be set before the click, because the save chooser is asked while the
        // click is handled. Pictures take the page's name and a four-digit number from 0001.
        dialogs.saveAs = site->File("spring.htm");
        QTest::mouseClick(qobject_cast<QPushButton*>(Widget(1)), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(workspace->openPage.SlotCount, 3);
        for (const char* name : {"spring_0001.jpg", "spring_0002.jpg", "spring_0003.jpg"}) {
            QVERIFY2(std::filesystem::exists(site->File(name)), name);
        }
        // The three files above would exist even if too many were made; this shows that the count
        // was also the limit.
        QVERIFY(!std::filesystem::exists(site->File("spring_0004.jpg")));
    }

    void zeroPicturesKeepsTheDialogOpen() {
        SetTemplate(spring);
        dialog->Initialise();
        dialog->show();
        Edit(control::kPictureCount)->setText(QStringLiteral("0"));
        QTest::mouseClick(qobject_cast<QPushButton*>(Widget(1)), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(prompter.Ids(), std::vector<int>{175});
        // The count is checked before the save chooser opens, so a refused count never asks for a
        // file name.
        QVERIFY(dialogs.askedSaveExtensions.empty());
    }

    void countsUpTo9999AreTakenAndLargerRefused() {
        SetTemplate(spring);
        dialog->Initialise();
        dialog->show();
        workspace->controller.FixRatio = 0;
        qobject_cast<QCheckBox*>(Widget(control::kFixRatio))->setChecked(false);
        // Accepting 9999 writes that many picture files, so they are kept to 4 x 3 pixels.
        Edit(control::kWidth)->setText(QStringLiteral("4"));
        Edit(control::kHeight)->setText(QStringLiteral("3"));
        dialogs.saveAs = site->File("big.htm");
        Edit(control::kPictureCount)->setText(QStringLiteral("10000"));
        QTest::mouseClick(qobject_cast<QPushButton*>(Widget(1)), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(prompter.Ids(), std::vector<int>{175});
        QVERIFY(dialogs.askedSaveExtensions.empty());
        QVERIFY(std::filesystem::is_empty(site->Path()));

        Edit(control::kPictureCount)->setText(QStringLiteral("9999"));
        QTest::mouseClick(qobject_cast<QPushButton*>(Widget(1)), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The recorded numbers add up over the test, so the single 175 is still the one from the
        // refused 10000, and 9999 raised no prompt.
        QCOMPARE(prompter.Ids(), std::vector<int>{175});
        QCOMPARE(workspace->openPage.SlotCount, 9999);
        QVERIFY(std::filesystem::exists(site->File("big_9999.jpg")));
        QVERIFY(!std::filesystem::exists(site->File("big_10000.jpg")));
    }

  private:
    // Has to be called before Initialise; the tests that skip it get the template prompt instead.
    void SetTemplate(const std::string& path) {
        home->Write("vextrona.ini", "[WEB]\nTEMPLATE_FILE=" + path + "\n");
    }
    QWidget* Widget(int id) const { return dialog->Controls().Control(id); }
    // The cast gives null for a control of another class, so the number passed to this and the two
    // helpers below must belong to a control of the matching type.
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Widget(id)); }
    QLabel* Label(int id) const { return qobject_cast<QLabel*>(Widget(id)); }
    UpDownButtons* Steps(int id) const { return qobject_cast<UpDownButtons*>(Widget(id)); }

    std::unique_ptr<ProgramHome> home;
    std::unique_ptr<TempFolder> site;
    std::unique_ptr<TempFolder> temp;
    std::string spring;
    FakePrompter prompter;
    FakeDialogs dialogs;
    FakeControls controller;
    // Declared after the fakes whose addresses it is given, so it is destroyed before them.
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<NewPageDialog> dialog;
};

}  // namespace

// Returns what qExec returns: 0 when all tests pass, otherwise the number of failures. A
// QApplication must already exist, because the tests create widgets.
int RunNewPageDialogTests(int argc, char** argv) {
    NewPageDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "new_page_dialog_test.moc"
