/*
 * Checks that CameraSettingsPanel turns the settings held by the workspace into editing widgets.
 * The tests hand a list to CameraSettingsRead, call Refresh, and then look widgets up by setting
 * name through Control. A choice becomes a combo box, a range a spin box and a toggle a check box,
 * while a name with no setting gives null. A fresh workspace and panel are built for each test
 * function.
 */
#include "ui/camera_settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>
#include <memory>

#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"

namespace {

// Leaves kind at its default, for which the test below expects a combo box.
CameraSetting Choice(std::string name, std::string label, std::vector<std::string> choices,
                     std::string value) {
    CameraSetting setting;
    setting.name = std::move(name);
    setting.label = std::move(label);
    setting.choices = std::move(choices);
    setting.value = std::move(value);
    return setting;
}

class CameraSettingsPanelTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        workspace = std::make_unique<Workspace>(Ports{.prompter = &prompter});
        panel = std::make_unique<CameraSettingsPanel>(*workspace, nullptr);
    }
    // The panel was built on a reference to the workspace, so it goes first.
    void cleanup() {
        panel.reset();
        workspace.reset();
        home.reset();
    }

    void withoutSettingsItSaysTheCameraOffersNone() {
        QVERIFY(!panel->findChild<QLabel*>()->isHidden());
        QCOMPARE(panel->Control("iso"), nullptr);
    }

    // The three kinds are read in one list, so one Refresh has to build three different widgets.
    void eachSettingShowsInTheCamerasWordsWithItsValue() {
        CameraSetting aperture;
        aperture.name = "aperture";
        aperture.label = "Aperture";
        aperture.kind = CameraSetting::Kind::Range;
        aperture.minimum = 1.4f;
        aperture.maximum = 22;
        aperture.step = 0.1f;
        aperture.value = "5.6";
        CameraSetting review;
        review.name = "reviewtime";
        review.label = "Quick Review";
        review.kind = CameraSetting::Kind::Toggle;
        review.value = "1";
        workspace->CameraSettingsRead(
            {Choice("iso", "ISO Speed", {"Auto", "100", "400"}, "400"), aperture, review});
        panel->Refresh();

        auto* iso = qobject_cast<QComboBox*>(panel->Control("iso"));
        QVERIFY(iso != nullptr);
        QCOMPARE(iso->count(), 3);
        QCOMPARE(iso->currentText(), QStringLiteral("400"));
        auto* number = qobject_cast<QDoubleSpinBox*>(panel->Control("aperture"));
        QVERIFY(number != nullptr);
        QCOMPARE(number->value(), 5.6);
        // One decimal is what a step of 0.1 needs; 5.6 could not be shown with none.
        QCOMPARE(number->decimals(), 1);
        QCOMPARE(number->maximum(), 22.0);
        auto* toggle = qobject_cast<QCheckBox*>(panel->Control("reviewtime"));
        QVERIFY(toggle != nullptr);
        QVERIFY(toggle->isChecked());
        QVERIFY(panel->findChild<QLabel*>()->isHidden());

        // What the camera reports back replaces what was shown.
        workspace->CameraSettingsRead({Choice("iso", "ISO Speed", {"Auto", "100"}, "Auto")});
        panel->Refresh();
        // The widget is looked up again because the pointer from before Refresh may no longer be
        // the one shown.
        iso = qobject_cast<QComboBox*>(panel->Control("iso"));
        QVERIFY(iso != nullptr);
        QCOMPARE(iso->currentText(), QStringLiteral("Auto"));
        // The second reading lists only iso, so the aperture control must be gone, not left with
        // its old value.
        QCOMPARE(panel->Control("aperture"), nullptr);
    }

  private:
    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<CameraSettingsPanel> panel;
};

}  // namespace

int RunCameraSettingsPanelTests(int argc, char** argv) {
    CameraSettingsPanelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "camera_settings_panel_test.moc"
