/*
 * Drives the real ControllerDialog with simulated clicks and keys and checks both the dialog's
 * fields and the workspace behind it. OpenPage fills the page's slots directly, without reading
 * HTML, and then refreshes the controller. The tests reach controls by id through Widget and Edit,
 * and follow a change from the control to the current slot or slot size. The workspace is rebuilt
 * for each test function, while the prompter that records messages is shared and has to be
 * emptied.
 */
#include "ui/controller_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/bitmap_button.h"
#include "ui/ui_tests.h"
#include "ui/up_down_buttons.h"
#include "workspace/workspace.h"

namespace {

// The real controller on a workspace without a main window.
class ControllerDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        // The prompter outlives a single test, so messages recorded by an earlier one would
        // otherwise show up in the id checks.
        prompter.shown.clear();
        workspace = std::make_unique<Workspace>(Ports{&prompter});
        workspace->InitPictureSurfaces();
        dialog = std::make_unique<ControllerDialog>(
            *workspace, [] {}, QPoint(), nullptr);
    }

    void cleanup() {
        dialog.reset();
        workspace.reset();
        home.reset();
    }

    void startsWithoutAPage() {
        for (int id :
             {control::kPrevious, control::kNext, control::kCapture, control::kSlotNumber}) {
            // The id is passed as the failure text, since the loop would otherwise not tell which
            // control failed.
            QVERIFY2(!Widget(id)->isEnabled(), std::to_string(id).c_str());
        }
        for (int id : {control::kWidth, control::kHeight, control::kSlotNumber}) {
            QCOMPARE(Edit(id)->text(), QString());
        }
        QVERIFY(qobject_cast<QCheckBox*>(Widget(control::kFixRatio))->isChecked());
        QVERIFY(qobject_cast<QCheckBox*>(Widget(control::kAutoForward))->isChecked());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("画像コントローラ"));
        QCOMPARE(Widget(control::kPrevious)->size(), QSize(32, 32));
    }

    // CurrentSlot counts from 0 and the field from 1: four clicks lead from index 0 to 4, shown as
    // 5, and one step back gives index 3.
    void nextAndPreviousButtons() {
        OpenPage(5);
        QCOMPARE(Edit(control::kSlotNumber)->text(), QStringLiteral("1"));
        QVERIFY(!Widget(control::kPrevious)->isEnabled());
        for (int i = 0; i < 4; ++i) QTest::mouseClick(Widget(control::kNext), Qt::LeftButton);
        QVERIFY(!Widget(control::kNext)->isEnabled());
        QCOMPARE(Edit(control::kSlotNumber)->text(), QStringLiteral("5"));
        QTest::mouseClick(Widget(control::kPrevious), Qt::LeftButton);
        QCOMPARE(workspace->openPage.CurrentSlot, 3);
    }

    void typingASlotNumber() {
        OpenPage(5);
        QTest::mouseClick(Widget(control::kNext), Qt::LeftButton);
        QTest::mouseClick(Widget(control::kNext), Qt::LeftButton);
        QLineEdit* number = Edit(control::kSlotNumber);
        number->clear();
        // An emptied field is a normal state while typing, so it must not raise a message.
        QVERIFY(prompter.shown.empty());
        QTest::keyClick(number, Qt::Key_1);
        QCOMPARE(workspace->openPage.CurrentSlot, 0);
        // The text is now "12", but the page has five slots: message 131 appears, the slot stays
        // at index 0 and the typed text is left for the user to correct.
        QTest::keyClick(number, Qt::Key_2);
        QCOMPARE(prompter.Ids(), std::vector<int>{131});
        QCOMPARE(workspace->openPage.CurrentSlot, 0);
        QCOMPARE(number->text(), QStringLiteral("12"));
    }

    // Steps work on tens: 487 counts as 480, so up gives 490 and down gives 470. The last row
    // shows that 10 is not lowered further.
    void upDownButtons_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("expected");
        QTest::newRow("487 up") << "487" << true << "490";
        QTest::newRow("487 down") << "487" << false << "470";
        QTest::newRow("10 down") << "10" << false << "10";
    }

    void upDownButtons() {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, expected);
        OpenPage(1);
        struct Field {
            int edit;
            int step;
        };
        for (const Field& field : {Field{control::kWidth, control::kWidthStep},
                                   Field{control::kHeight, control::kHeightStep}}) {
            // The control registered under the step id must itself be an UpDownButtons, as its two
            // halves are clicked separately below.
            auto* buttons = qobject_cast<UpDownButtons*>(Widget(field.step));
            Edit(field.edit)->setText(start);
            QTest::mouseClick(up ? buttons->Up() : buttons->Down(), Qt::LeftButton);
            QCOMPARE(Edit(field.edit)->text(), expected);
            // The new text reaches the slot size through the edit's own change notification.
            const int size = field.edit == control::kWidth ? workspace->slotPicture.SlotWidth
                                                           : workspace->slotPicture.SlotHeight;
            QCOMPARE(size, expected.toInt());

            // The start value is put back so that the arrow key is tested from the same number as
            // the click.
            Edit(field.edit)->setText(start);
            QTest::keyClick(buttons, up ? Qt::Key_Up : Qt::Key_Down);
            QCOMPARE(Edit(field.edit)->text(), expected);
        }
    }

    void fixedRatioCheckBox() {
        OpenPage(1);
        auto* fixRatio = qobject_cast<QCheckBox*>(Widget(control::kFixRatio));
        QTest::mouseClick(fixRatio, Qt::LeftButton);
        QCOMPARE(workspace->controller.FixRatio, 0);
        Edit(control::kWidth)->setText(QStringLiteral("640"));
        Edit(control::kHeight)->setText(QStringLiteral("100"));
        // Ticking the box again keeps the width and works out the height: 640 at 4:3 gives 480,
        // replacing the 100 typed while the ratio was free.
        QTest::mouseClick(fixRatio, Qt::LeftButton);
        QCOMPARE(Edit(control::kHeight)->text(), QStringLiteral("480"));
    }

  private:
    // Appends to SlotPaths, which init has left empty with its new workspace, so one call per test
    // keeps the paths and SlotCount in step. The files named here are not created.
    void OpenPage(int count) {
        for (int i = 1; i <= count; ++i)
            workspace->openPage.SlotPaths.push_back(home->File(std::to_string(i)));
        workspace->openPage.SlotCount = count;
        workspace->LoadSlotPicture();
        workspace->UpdateController();
    }

    QWidget* Widget(int id) const { return dialog->Controls().Control(id); }
    // Gives null when the id belongs to something other than a line edit; callers use the result
    // unchecked.
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Widget(id)); }

    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<ControllerDialog> dialog;
};

}  // namespace

int RunControllerDialogTests(int argc, char** argv) {
    ControllerDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "controller_dialog_test.moc"
