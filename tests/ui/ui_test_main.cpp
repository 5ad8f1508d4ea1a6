#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <optional>

#include "platform/qt_language.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"

namespace {

std::optional<InterfaceTranslation> translation;

}  // namespace

void UseTestLanguage(InterfaceLanguage language) {
    // The translators of one language at a time, as in a run of the program.
    translation.reset();
    translation.emplace(language);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    UseTestLanguage(InterfaceLanguage::Japanese);
    // The recent-page list lives in the user's settings and the working page in the
    // temporary folder: keep the tests' own apart from a program the user runs.
    const TempFolder userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(userSettings.Path()));
    setenv("TMPDIR", userSettings.Path().c_str(), 1);
    int failures = 0;
    for (auto* run : {RunAccessibilityTests, RunApplicationTests, RunCameraSettingsPanelTests,
                      RunControllerDialogTests, RunEditDialogsTests, RunLiveViewPaneTests,
                      RunMainWindowTests, RunNewPageDialogTests, RunQtPrompterTests,
                      RunSettingsDialogTests, RunSlotOverviewTests, RunTranslationTests}) {
        failures += run(argc, argv);
    }
    translation.reset();
    return failures == 0 ? 0 : 1;
}
