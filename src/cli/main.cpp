/*
 * Runs one command per process. Options ahead of the command word are read here, the command is
 * looked up by name, and the words after it go to its run function unparsed. Help, the version and
 * errors in the leading words are settled before Qt starts. After that the ports, the view and the
 * workspace are built as locals of main; the workspace works through pointers to them, and the
 * number the command returns becomes the exit status.
 */
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "base/settings_file.h"
#include "cli/cli_commands.h"
#include "cli/text_prompter.h"
#include "cli/text_view.h"
#include "platform/qt_language.h"
#include "platform/qt_recent_pages.h"
#include "platform/qt_text_painter.h"
#include "ports/pumped_window_queue.h"
#include "workspace/interface_language.h"
#include "workspace/workspace.h"

namespace {

constexpr const char* kVersion = "1.10";

void PrintToolHelp(std::FILE* out) {
    std::fputs(
        "usage: vextrona-cli [--yes] [--lang ja|en] COMMAND ARGUMENTS...\n"
        "       vextrona-cli COMMAND --help | --help | --version\n\n"
        "Runs one Vextrona operation on a page, with the program's settings file and home\n"
        "(VEXTRONA_HOME). Messages go to standard error as \"vextrona: <number>: <text>\";\n"
        "questions are answered No unless --yes is given. The messages are Japanese or\n"
        "English as the settings choose, or as --lang says for this run. Exit status:\n"
        "0 done, 1 failed, 2 usage error.\n\nCommands:\n",
        out);
    for (const CliCommand& command : CliCommands()) {
        std::fprintf(out, "  %.*s\n", static_cast<int>(command.usage.size()), command.usage.data());
    }
}

// Qt's own diagnostics are not the program's messages; standard error carries only those.
void DropQtDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "vextrona-cli: %s\n", qPrintable(text));
    }
}

void PrintCommandHelp(const CliCommand& command, std::FILE* out) {
    std::fprintf(out, "usage: vextrona-cli [--yes] [--lang ja|en] %.*s\n\n%.*s\n",
                 static_cast<int>(command.usage.size()), command.usage.data(),
                 static_cast<int>(command.description.size()), command.description.data());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    bool answerYes = false;
    std::optional<InterfaceLanguage> language;
    size_t next = 0;
    // Stops at the first word without leading dashes: for "--yes --lang en COMMAND", next ends at
    // 3, the place of COMMAND.
    for (; next < words.size() && words[next].starts_with("--"); ++next) {
        if (words[next] == "--help") {
            PrintToolHelp(stdout);
            return kExitDone;
        }
        if (words[next] == "--version") {
            std::printf("vextrona-cli %s\n", kVersion);
            return kExitDone;
        }
        if (words[next] == "--lang") {
            // No word after --lang and an unknown name both come out empty, and so share one
            // error.
            language = next + 1 < words.size() ? LanguageNamed(words[next + 1]) : std::nullopt;
            if (!language) {
                std::fputs("vextrona-cli: --lang takes ja or en\n", stderr);
                return kExitUsage;
            }
            ++next;
            continue;
        }
        if (words[next] != "--yes") {
            std::fprintf(stderr, "vextrona-cli: unknown option %s\n", words[next].c_str());
            PrintToolHelp(stderr);
            return kExitUsage;
        }
        answerYes = true;
    }
    if (next == words.size()) {
        PrintToolHelp(stderr);
        return kExitUsage;
    }
    const CliCommand* command = FindCliCommand(words[next]);
    if (command == nullptr) {
        std::fprintf(stderr, "vextrona-cli: unknown command %s\n", words[next].c_str());
        PrintToolHelp(stderr);
        return kExitUsage;
    }
    const std::vector<std::string> arguments(words.begin() + static_cast<long>(next) + 1,
                                             words.end());
    // --help counts wherever it stands after the command, even as another option's value, and wins
    // before the command runs.
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            PrintCommandHelp(*command, stdout);
            return kExitDone;
        }
    }

    // Placeholders draw their text with Qt, which needs no display on this platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed ahead of the application object, so that messages from its construction are
    // filtered too.
    qInstallMessageHandler(DropQtDiagnostics);
    QGuiApplication application(argc, argv);
    // value_or works out its argument either way, so the settings file object is made even when
    // --lang decides.
    const InterfaceTranslation translation(language.value_or(
        StoredLanguage(SettingsFile(JoinPath(ExecutableFolder(), kSettingsFileName)))));
    // Locals are destroyed in reverse order, so the workspace, declared after these objects, goes
    // while the ones its pointers name still live.
    TextPrompter prompter(stderr, answerYes);
    QtTextPainter painter;
    QtRecentPages recentPages;
    PumpedWindowQueue windowWork;
    Ports ports;
    ports.prompter = &prompter;
    ports.windowQueue = &windowWork;
    ports.textPainter = &painter;
    ports.recentPages = &recentPages;
    TextView view(stderr);
    Workspace ws(ports);
    ws.View = &view;
    ws.InitPictureSurfaces();
    // No Qt event loop runs here, so the queue is passed to the command too: one that waits, as
    // the camera command does, runs the queued work itself.
    const int status =
        command->run(*command, ws, arguments, {stdout, stderr, answerYes, &windowWork});
    ws.ReleasePictureSurfaces();
    return status;
}
