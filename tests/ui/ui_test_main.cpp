#include <QApplication>

#include "app/japanese_interface.h"
#include "ui/ui_tests.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    UseJapaneseInterface(application);
    int failures = 0;
    for (auto* run : {RunControllerDialogTests, RunMainWindowTests, RunQtPrompterTests,
                      RunSettingsDialogTests}) {
        failures += run(argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
