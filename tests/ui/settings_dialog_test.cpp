/*
 * Clicks through the settings dialog with simulated mouse events and checks its texts, radio
 * groups, layout and the values that OK stores. Before each test a settings file is written, then
 * a workspace and a dialog are built on it, so tests start from the same choices and reach the
 * controls by number. Results are read back from the controls, from the workspace's fields and
 * from the settings file. Fakes answer the folder question and record messages, so nothing waits
 * for a person; the camera list test runs the real chooser instead and answers it from a timer.
 */
#include "ui/settings_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/scoped_environment.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/program_dialogs.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// The real settings dialog on a workspace without a main window.
class SettingsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // QTest calls this before each test function. The file comes first because it decides the
    // starting choices, and the dialog last because it is built on the workspace. Tests rely on
    // these values: CAPTURE_TYPE=5 is why camera button 5 starts out checked.
    void init() {
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=5\n[WEB]\nUPDATE_BROWSER=-1\n");
        // The fakes are members of the test object and outlive a single test, so messages recorded
        // by an earlier one have to be dropped here.
        prompter.shown.clear();
        workspace = std::make_unique<Workspace>(Ports{.prompter = &prompter, .dialogs = &dialogs});
        workspace->InitPictureSurfaces();
        workspace->PrepareBrowser();
        dialog = std::make_unique<SettingsDialog>(*workspace, nullptr);
    }

    // Runs in the reverse order of init: the dialog was given a reference to the workspace, so it
    // must be gone before the workspace is.
    void cleanup() {
        dialog.reset();
        workspace.reset();
        home.reset();
    }

    void showsEveryControlWithItsText() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("設定ダイアログ"));
        // The position in this list is the camera's offset from kCameraNone and also its
        // CAPTURE_TYPE: the file's 5 stands for "Nikon Type1" here. Inserting a name in the middle
        // would shift the ones after it.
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
        // isDefault belongs to QPushButton and not to QAbstractButton, hence the cast. The default
        // button is the one that Enter presses in a dialog.
        QVERIFY(qobject_cast<QPushButton*>(Button(control::kOk))->isDefault());
        // These three are starting values: camera 5 comes from the file that init wrote, while the
        // file names no width, so 480 is what the dialog shows without one.
        QVERIFY(Button(control::kCameraNone + 5)->isChecked());
        QVERIFY(!Button(control::kRefreshBrowser)->isEnabled());
        QCOMPARE(Edit(control::kWidth)->text(), QStringLiteral("480"));
    }

    // A click must clear the earlier choice of its own group and leave the other group alone. The
    // camera is checked again at the end because a shared group would have lost it at the quality
    // click.
    void radioButtonsAreOneGroupEach() {
        ClickRadio(control::kCameraNone + 1);
        QVERIFY(!Button(control::kCameraNone + 5)->isChecked());
        ClickRadio(control::kQualityFirst + 3);
        QVERIFY(!Button(control::kQualityFirst + 1)->isChecked());
        QVERIFY2(Button(control::kCameraNone + 1)->isChecked(), "groups are separate");
    }

    // The refresh check starts out disabled, so the first click has to enable it and the second
    // has to disable it again.
    void browserCheckEnablesTheRefreshCheck() {
        QTest::mouseClick(Button(control::kShowInBrowser), Qt::LeftButton);
        QVERIFY(Button(control::kRefreshBrowser)->isEnabled());
        QTest::mouseClick(Button(control::kShowInBrowser), Qt::LeftButton);
        QVERIFY(!Button(control::kRefreshBrowser)->isEnabled());
    }

    void browseButtonAsksForAFolder() {
        // The fake hands this folder back as the answer to the folder question, so it must be set
        // before the click.
        dialogs.chosenFolder = home->Path();
        QTest::mouseClick(Button(control::kBrowseFolder), Qt::LeftButton);
        QCOMPARE(Edit(control::kCaptureFolder)->text(), QString::fromStdString(home->Path()));
    }

    // The same quality click is made twice, once followed by Cancel and once by OK. Cancel must
    // leave the workspace at index 1 although button 3 was chosen; OK must carry 3 into the
    // workspace and into the file.
    void okAppliesAndCancelDiscards() {
        ClickRadio(control::kQualityFirst + 3);
        QTest::mouseClick(Button(control::kCancel), Qt::LeftButton);
        QCOMPARE(workspace->pictureSettings.QualityIndex, 1);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        // The first dialog has finished with Rejected, so the OK half needs a new one, which
        // starts again from the workspace's unchanged values.
        dialog = std::make_unique<SettingsDialog>(*workspace, nullptr);
        ClickRadio(control::kQualityFirst + 3);
        ClickRadio(control::kCameraNone);
        QTest::mouseClick(Button(control::kOk), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(workspace->pictureSettings.QualityIndex, 3);
        QCOMPARE(workspace->capture.CaptureType, 0);
        // The fallback 9 differs from the expected 3, so a key that was never written cannot pass
        // for a stored one.
        QCOMPARE(workspace->Settings().ReadInt("PICTURE", "JPEG_QUALITY", 9), 3);
    }

    // Moves the choice from camera 5 to the watched folder, to gphoto2 and on to camera 10,
    // checking each time that the previous button was cleared. This crosses between the Nikon
    // buttons and the added ones in both directions.
    void linuxCamerasFollowTheNikonModelsInTheSameGroup() {
        QCOMPARE(Button(control::kCameraGphoto)->text(), QStringLiteral("USB カメラ (gphoto2)"));
        QCOMPARE(Button(control::kCameraWatchedFolder)->text(), QStringLiteral("フォルダー監視"));
        QCOMPARE(Button(control::kDetectGphoto)->text(), QStringLiteral("検出"));
        QCOMPARE(Button(control::kBrowseWatchFolder)->text(), QStringLiteral(".."));
        ClickRadio(control::kCameraWatchedFolder);
        QVERIFY(!Button(control::kCameraNone + 5)->isChecked());
        ClickRadio(control::kCameraGphoto);
        QVERIFY(!Button(control::kCameraWatchedFolder)->isChecked());
        ClickRadio(control::kCameraNone + 10);
        QVERIFY(!Button(control::kCameraGphoto)->isChecked());
    }

    // Collects 31 controls: the 14 listed, 13 camera buttons and 4 qualities. A new control has to
    // be added to the list to be covered.
    void everyControlFitsTheDialogWithoutOverlapping() {
        std::vector<int> ids = {control::kGphotoModel,
                                control::kGphotoPort,
                                control::kDetectGphoto,
                                control::kWatchFolder,
                                control::kBrowseWatchFolder,
                                control::kCaptureFolder,
                                control::kBrowseFolder,
                                control::kKeepOnCard,
                                control::kWidth,
                                control::kHeight,
                                control::kShowInBrowser,
                                control::kRefreshBrowser,
                                control::kOk,
                                control::kCancel};
        // The camera buttons are reached through CameraButton, which turns a camera number into a
        // control id, and not by adding to kCameraNone.
        for (int i = 0; i <= 12; ++i) ids.push_back(control::CameraButton(i));
        for (int i = 0; i < 4; ++i) ids.push_back(control::kQualityFirst + i);
        for (const int id : ids) {
            // geometry() is relative to the parent widget, so comparing it with the dialog's own
            // rect() supposes that the control sits directly in the dialog.
            const QRect place = dialog->Controls().Control(id)->geometry();
            QVERIFY2(dialog->rect().contains(place), qPrintable(QString::number(id)));
            for (const int other : ids) {
                if (other == id) continue;
                // QRect::intersects needs a shared pixel, so controls that merely touch pass. A
                // failure names both ids.
                QVERIFY2(!place.intersects(dialog->Controls().Control(other)->geometry()),
                         qPrintable(QStringLiteral("%1 and %2").arg(id).arg(other)));
            }
        }
    }

    void linuxCameraEditsAreLoadedAndStoredOnOk() {
        // The workspace already exists when the file changes, so the texts below show that a new
        // dialog reads these keys from the file as it is built. GPHOTO_PORT is left out to cover a
        // missing key, which gives an empty edit.
        home->Write("vextrona.ini", "[CAPTURE]\nGPHOTO_MODEL=Canon EOS 600D\nWATCH_DIR=incoming\n");
        dialog = std::make_unique<SettingsDialog>(*workspace, nullptr);
        QCOMPARE(Edit(control::kGphotoModel)->text(), QStringLiteral("Canon EOS 600D"));
        QCOMPARE(Edit(control::kGphotoPort)->text(), QString());
        QCOMPARE(Edit(control::kWatchFolder)->text(), QStringLiteral("incoming"));

        dialogs.chosenFolder = home->Path();
        QTest::mouseClick(Button(control::kBrowseWatchFolder), Qt::LeftButton);
        QCOMPARE(Edit(control::kWatchFolder)->text(), QString::fromStdString(home->Path()));
        Edit(control::kGphotoPort)->setText(QStringLiteral("usb:001,005"));
        QTest::mouseClick(Button(control::kOk), Qt::LeftButton);
        // Read after OK. The folder and the port were changed in the dialog, while the model was
        // left alone and must survive the storing.
        const SettingsFile settings = workspace->Settings();
        QCOMPARE(settings.ReadText("CAPTURE", "WATCH_DIR", "", 260), home->Path());
        QCOMPARE(settings.ReadText("CAPTURE", "GPHOTO_PORT", "", 260), std::string("usb:001,005"));
        QCOMPARE(settings.ReadText("CAPTURE", "GPHOTO_MODEL", "", 260),
                 std::string("Canon EOS 600D"));
    }

    void detectButtonWithoutCamerasSaysSo() {
        TempFolder noPortLibraries;
        // libgphoto2 looks for its port drivers in the folder named by IOLIBS. An empty folder
        // leaves it no ports, so a camera plugged into the machine running the tests cannot change
        // the result.
        const ScopedEnvironment iolibs{"IOLIBS", noPortLibraries.Path()};
        QTest::mouseClick(Button(control::kDetectGphoto), Qt::LeftButton);
        QCOMPARE(prompter.Ids(), std::vector<int>{190});
        QVERIFY(dialogs.askedLists.empty());
    }

    // ChooseFromList blocks in a modal dialog, so the answer is queued beforehand: the zero timer
    // fires inside the dialog's own event loop, when the list is the active modal widget. Picking
    // the second text must give index 1, counted from 0.
    void detectedCameraListAnswersTheEntryPicked() {
        ProgramDialogs choosers(nullptr);
        QTimer::singleShot(0, [] {
            auto* list = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(list != nullptr);
            QCOMPARE(list->windowTitle(), QStringLiteral("Vextrona"));
            QCOMPARE(list->labelText(), QStringLiteral("使用するカメラを選んでください"));
            list->setTextValue(QStringLiteral("Nikon DSC D90 (usb:002,003)"));
            list->accept();
        });
        QCOMPARE(choosers.ChooseFromList(
                     "使用するカメラを選んでください",
                     {"Canon EOS 600D (usb:001,005)", "Nikon DSC D90 (usb:002,003)"}),
                 std::optional<size_t>(1));
        // Closing the list without accepting must give no value, which is different from index 0.
        QTimer::singleShot(0, [] {
            if (QWidget* list = QApplication::activeModalWidget()) list->close();
        });
        QCOMPARE(choosers.ChooseFromList("-", {"Canon EOS 600D (usb:001,005)"}),
                 std::optional<size_t>());
    }

  private:
    // Radio buttons take clicks on their circle and text, not on the rest of their width.
    void ClickRadio(int id) const {
        QAbstractButton* button = Button(id);
        // QTest would click the centre by default, which may lie beyond the text of a wide radio
        // button. Four pixels from the left at half height hits the circle.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // Looks in the current dialog at every call, so it still works after a test has replaced the
    // dialog. The id must name a button: the cast gives null for other widgets and callers use the
    // result directly.
    QAbstractButton* Button(int id) const {
        return qobject_cast<QAbstractButton*>(dialog->Controls().Control(id));
    }
    QLineEdit* Edit(int id) const {
        return qobject_cast<QLineEdit*>(dialog->Controls().Control(id));
    }

    // Members are destroyed from the last to the first, so the dialog goes before the workspace,
    // the workspace before the fakes it points to, and the home folder last.
    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<SettingsDialog> dialog;
};

}  // namespace

// Returns QTest's result, which is 0 when nothing failed, so that the caller can add up the
// results of several test classes.
int RunSettingsDialogTests(int argc, char** argv) {
    SettingsDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "settings_dialog_test.moc"
