#include "app/application.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/page_handover.h"
#include "app/program_arguments.h"
#include "base/file_system.h"
#include "base/home_lock.h"
#include "base/settings_file.h"
#include "platform/qt_language.h"
#include "platform/qt_prompter.h"

namespace {

constexpr const char* kVersion = "1.10";

}  // namespace

int RunApplication(int argc, char** argv) {
    // Read before the application object exists, so that --help and --version work without a
    // display, and so that Qt sees only its own options.
    const ProgramArguments arguments =
        ReadProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "vextrona: %s\nTry 'vextrona --help' for the options.\n",
                     arguments.error.c_str());
        return 2;
    }
    if (arguments.help) {
        std::fputs(ProgramHelpText().c_str(), stdout);
        return 0;
    }
    if (arguments.version) {
        std::printf("Vextrona %s\n", kVersion);
        return 0;
    }

    // Qt keeps the count and the words for the application's life.
    std::vector<std::string> qtWords{argc > 0 ? argv[0] : "vextrona"};
    qtWords.insert(qtWords.end(), arguments.qtArguments.begin(), arguments.qtArguments.end());
    std::vector<char*> qtArgv;
    for (std::string& word : qtWords) qtArgv.push_back(word.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtWords.size());
    QCoreApplication::setApplicationName(QStringLiteral("Vextrona"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QApplication application(qtArgc, qtArgv.data());
    const std::string home = ExecutableFolder();
    const InterfaceTranslation translation(arguments.language.value_or(
        StoredLanguage(SettingsFile(JoinPath(home, kSettingsFileName)))));

    const HomeLock lock(home);
    if (lock.GetState() == HomeLock::State::HeldElsewhere) {
        QtPrompter prompter(nullptr);
        return GiveWayToRunningWindow(home, arguments.page, prompter);
    }
    // Listening starts before the window exists: its construction may already wait in a
    // message box, and a second window may be handing over meanwhile. A home that cannot be
    // locked is nobody's to listen for.
    MainWindow* window = nullptr;
    std::vector<std::string> early;
    std::unique_ptr<PageHandoverServer> server;
    if (lock.GetState() == HomeLock::State::Held) {
        server = std::make_unique<PageHandoverServer>(home, [&](const std::string& page) {
            if (window != nullptr) {
                window->OpenHandedFile(page);
            } else {
                early.push_back(page);
            }
        });
    }
    MainWindow mainWindow(QString::fromLocal8Bit(arguments.page.value_or("").c_str()));
    window = &mainWindow;
    if (arguments.cameraLog) mainWindow.LogCameraConversation();
    for (const std::string& page : early) mainWindow.OpenHandedFile(page);
    mainWindow.show();
    const int status = QApplication::exec();
    server.reset();
    return status;
}
