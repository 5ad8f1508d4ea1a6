#include <QApplication>
#include <QSettings>
#include <cstdlib>

#include "platform/qt_language.h"
#include "support/temp_folder.h"
#include "ui/screen_tests.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const InterfaceTranslation translation(InterfaceLanguage::Japanese);
    // The remembered window places live in the user's settings: keep the tests' own apart.
    const TempFolder userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(userSettings.Path()));
    setenv("TMPDIR", userSettings.Path().c_str(), 1);
    int failures = 0;
    for (auto* run : {RunScreenFitTests, RunWindowPlacesTests}) failures += run(argc, argv);
    return failures == 0 ? 0 : 1;
}
