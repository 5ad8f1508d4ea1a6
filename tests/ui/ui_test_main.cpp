#include <QApplication>
#include <QSettings>
#include <cstdlib>

#include "app/japanese_interface.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    UseJapaneseInterface(application);
    // The recent-page list lives in the user's settings and the working page in the
    // temporary folder: keep the tests' own apart from a program the user runs.
    const TempFolder userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(userSettings.Path()));
    setenv("TMPDIR", userSettings.Path().c_str(), 1);
    int failures = 0;
    for (auto* run : {RunAccessibilityTests, RunApplicationTests, RunControllerDialogTests,
                      RunEditDialogsTests, RunMainWindowTests, RunNewPageDialogTests,
                      RunQtPrompterTests, RunSettingsDialogTests, RunSlotOverviewTests}) {
        failures += run(argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
