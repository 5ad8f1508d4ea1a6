#include "ui/settings_dialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>

#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// The real settings dialog on a workspace without a main window.
class SettingsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=5\n[WEB]\nUPDATE_BROWSER=-1\n");
        prompter.shown.clear();
        workspace = std::make_unique<Workspace>(Ports{.prompter = &prompter, .dialogs = &dialogs});
        workspace->InitPictureSurfaces();
        workspace->PrepareBrowser();
        dialog = std::make_unique<SettingsDialog>(*workspace, nullptr);
    }

    void cleanup() {
        dialog.reset();
        workspace.reset();
        home.reset();
    }

    void showsEveryControlWithItsText() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("設定ダイアログ"));
        const char* const cameras[] = {
            "なし",        "Canon",           "Nikon D40 D40X D60", "Nikon D80",   "Nikon D200",
            "Nikon Type1", "Nikon D90 D5000", "Nikon D7000",        "Nikon D5100", "Nikon D800(E)",
            "Nikon D4"};
        for (int i = 0; i <= 10; ++i) {
            QCOMPARE(Button(control::kCameraNone + i)->text(), QString::fromUtf8(cameras[i]));
        }
        const char* const qualities[] = {"低画質(10)", "標準(30)", "高画質(60)", "最高画質(80)"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Button(control::kQualityFirst + i)->text(), QString::fromUtf8(qualities[i]));
        }
        QCOMPARE(Button(control::kShowInBrowser)->text(), QStringLiteral("ブラウザで確認する"));
        QCOMPARE(Button(control::kRefreshBrowser)->text(), QStringLiteral("自動更新"));
        QCOMPARE(Button(control::kBrowseFolder)->text(), QStringLiteral(".."));
        QCOMPARE(Button(control::kOk)->text(), QStringLiteral("OK"));
        QCOMPARE(Button(control::kCancel)->text(), QStringLiteral("キャンセル"));
        QVERIFY(qobject_cast<QPushButton*>(Button(control::kOk))->isDefault());
        QVERIFY(Button(control::kCameraNone + 5)->isChecked());
        QVERIFY(!Button(control::kRefreshBrowser)->isEnabled());
        QCOMPARE(Edit(control::kWidth)->text(), QStringLiteral("480"));
    }

    void radioButtonsAreOneGroupEach() {
        ClickRadio(control::kCameraNone + 1);
        QVERIFY(!Button(control::kCameraNone + 5)->isChecked());
        ClickRadio(control::kQualityFirst + 3);
        QVERIFY(!Button(control::kQualityFirst + 1)->isChecked());
        QVERIFY2(Button(control::kCameraNone + 1)->isChecked(), "groups are separate");
    }

    void browserCheckEnablesTheRefreshCheck() {
        QTest::mouseClick(Button(control::kShowInBrowser), Qt::LeftButton);
        QVERIFY(Button(control::kRefreshBrowser)->isEnabled());
        QTest::mouseClick(Button(control::kShowInBrowser), Qt::LeftButton);
        QVERIFY(!Button(control::kRefreshBrowser)->isEnabled());
    }

    void browseButtonAsksForAFolder() {
        dialogs.chosenFolder = home->Path();
        QTest::mouseClick(Button(control::kBrowseFolder), Qt::LeftButton);
        QCOMPARE(Edit(control::kCaptureFolder)->text(), QString::fromStdString(home->Path()));
    }

    void okAppliesAndCancelDiscards() {
        ClickRadio(control::kQualityFirst + 3);
        QTest::mouseClick(Button(control::kCancel), Qt::LeftButton);
        QCOMPARE(workspace->QualityIndex, 1);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        dialog = std::make_unique<SettingsDialog>(*workspace, nullptr);
        ClickRadio(control::kQualityFirst + 3);
        ClickRadio(control::kCameraNone);
        QTest::mouseClick(Button(control::kOk), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(workspace->QualityIndex, 3);
        QCOMPARE(workspace->CaptureType, 0);
        QCOMPARE(workspace->Settings().ReadInt("PICTURE", "JPEG_QUALITY", 9), 3);
    }

  private:
    // Radio buttons take clicks on their circle and text, not on the rest of their width.
    void ClickRadio(int id) const {
        QAbstractButton* button = Button(id);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    QAbstractButton* Button(int id) const {
        return qobject_cast<QAbstractButton*>(dialog->Controls().Control(id));
    }
    QLineEdit* Edit(int id) const {
        return qobject_cast<QLineEdit*>(dialog->Controls().Control(id));
    }

    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<SettingsDialog> dialog;
};

}  // namespace

int RunSettingsDialogTests(int argc, char** argv) {
    SettingsDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_dialog_test.moc"
