#include "platform/browser_program.h"

#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {
constexpr int kQueryTimeoutMs = 3000;
constexpr const char* kFallbackBrowsers[] = {"chromium", "firefox", "google-chrome"};
constexpr const char* kChromiumNames[] = {"chrom", "brave", "microsoft-edge", "vivaldi", "opera"};
constexpr const char* kFirefoxNames[] = {"firefox", "librewolf", "iceweasel"};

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
    if (id.isEmpty() || id.contains(QLatin1Char('\n'))) return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

bool NameContainsAny(std::string name, const auto& parts) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(parts), std::end(parts),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

BrowserFamily FamilyOfName(const std::string& name) {
    if (NameContainsAny(name, kChromiumNames)) return BrowserFamily::Chromium;
    if (NameContainsAny(name, kFirefoxNames)) return BrowserFamily::Firefox;
    return BrowserFamily::Other;
}
}  // namespace

std::string FindBrowserProgram(std::string_view configured) {
    if (!configured.empty()) return ResolveProgram(configured);
    const std::string desktopDefault = DesktopEntryProgram(DefaultHtmlDesktopEntry());
    if (!desktopDefault.empty()) {
        std::string program = ResolveProgram(desktopDefault);
        if (!program.empty()) return program;
    }
    for (const char* name : kFallbackBrowsers) {
        std::string program = ResolveProgram(name);
        if (!program.empty()) return program;
    }
    return {};
}

BrowserFamily FamilyOf(const std::string& program) {
    const std::filesystem::path path(program);
    BrowserFamily family = FamilyOfName(path.filename().string());
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (family == BrowserFamily::Other && !error) family = FamilyOfName(target.filename().string());
    return family;
}

std::vector<std::string> BrowserArguments(const std::string& program, const std::string& document,
                                          const std::string& profileFolder, bool runningAsRoot,
                                          const std::optional<BrowserPlace>& place) {
    std::vector<std::string> arguments{program};
    switch (FamilyOf(program)) {
        case BrowserFamily::Chromium:
            arguments.insert(arguments.end(),
                             {"--user-data-dir=" + profileFolder, "--no-first-run",
                              "--no-default-browser-check", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync"});
            if (runningAsRoot) arguments.emplace_back("--no-sandbox");
            if (place) {
                arguments.push_back("--window-position=" + std::to_string(place->x) + "," +
                                    std::to_string(place->y));
                arguments.push_back("--window-size=" + std::to_string(place->width) + "," +
                                    std::to_string(place->height));
            }
            break;
        case BrowserFamily::Firefox:
            arguments.insert(arguments.end(),
                             {"-profile", profileFolder, "-no-remote", "-new-instance"});
            if (place) {
                arguments.insert(arguments.end(), {"-width", std::to_string(place->width),
                                                   "-height", std::to_string(place->height)});
            }
            break;
        case BrowserFamily::Other:
            break;
    }
    arguments.push_back(document);
    return arguments;
}

std::string DesktopEntryProgram(std::string_view desktopEntry) {
    bool inMainGroup = false;
    size_t start = 0;
    while (start < desktopEntry.size()) {
        size_t end = desktopEntry.find('\n', start);
        if (end == std::string_view::npos) end = desktopEntry.size();
        std::string_view line = desktopEntry.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.starts_with("Exec")) continue;
        line.remove_prefix(4);
        while (line.starts_with(' ')) line.remove_prefix(1);
        if (!line.starts_with('=')) continue;
        line.remove_prefix(1);
        while (line.starts_with(' ')) line.remove_prefix(1);

        std::string program;
        if (line.starts_with('"')) {
            for (size_t i = 1; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                program += line[i];
            }
        } else {
            program = std::string(line.substr(0, line.find(' ')));
        }
        return program;
    }
    return {};
}
