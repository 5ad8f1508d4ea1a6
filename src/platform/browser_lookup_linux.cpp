#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <filesystem>

#include "platform/browser_program.h"

namespace {
constexpr int kQueryTimeoutMs = 3000;
constexpr const char* kFallbackBrowsers[] = {"chromium", "firefox", "google-chrome"};
// The program's own desktop entries (the installed one, and the name of earlier installs) and
// program name: it says it opens text/html pages, which it does as pages to shoot, not as a
// browser.
constexpr std::string_view kOwnDesktopEntries[] = {"org.vextrona.Vextrona.desktop",
                                                   "vextrona.desktop"};
constexpr std::string_view kOwnProgramName = "vextrona";

bool IsExecutableFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// A path is taken as it is; a bare name is looked up on PATH.
std::string ResolveProgram(std::string_view program) {
    const std::string name(program);
    if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

bool IsThisProgram(const std::string& program) {
    namespace fs = std::filesystem;
    if (fs::path(program).filename() == kOwnProgramName) return true;
    std::error_code error;
    const fs::path self = fs::canonical("/proc/self/exe", error);
    if (error) return false;
    const fs::path target = fs::canonical(program, error);
    return !error && target == self;
}

// The text of the desktop's default entry for text/html, unless it is the program's own.
std::string DefaultHtmlDesktopEntry() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return {};
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty() || id.contains(QLatin1Char('\n')) ||
        std::ranges::find(kOwnDesktopEntries, id.toStdString()) != std::end(kOwnDesktopEntries)) {
        return {};
    }
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}
}  // namespace

BrowserCommand FindBrowserCommand(std::string_view configured) {
    if (!configured.empty()) return {ResolveProgram(configured), {}, {}};
    BrowserCommand desktopDefault = DesktopEntryCommand(DefaultHtmlDesktopEntry());
    if (!desktopDefault.program.empty()) {
        desktopDefault.program = ResolveProgram(desktopDefault.program);
        if (!desktopDefault.program.empty() && !IsThisProgram(desktopDefault.program)) {
            return desktopDefault;
        }
    }
    for (const char* name : kFallbackBrowsers) {
        std::string program = ResolveProgram(name);
        if (!program.empty()) return {program, {}, {}};
    }
    return {};
}
