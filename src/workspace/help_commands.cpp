/*
 * Opens the help, a recent page or the tutorial, taking the targets from the settings or the
 * recent list. The shell and the recent list may be absent, and each command then goes on without
 * them.
 */
#include "base/file_system.h"
#include "ports/recent_pages.h"
#include "ports/shell.h"
#include "workspace/workspace.h"

namespace {
constexpr size_t kTextCapacity = 260;
}  // namespace

void Workspace::ShowHelp() {
    const SettingsFile settings = Settings();
    const std::string helpFile = settings.ReadText("WEB", "HELP_FILE", "", kPathCapacity);
    const auto open = [this](const std::string& target) {
        return ports.shell != nullptr && ports.shell->OpenDocument(target);
    };
    // A missing shell counts as a failed open, so control passes on to the offer of the web
    // address.
    if (!helpFile.empty() && open(JoinPath(folders.ExeFolder, helpFile))) return;
    if (Tell(155, MessageButtons::YesNo, {}, MessageAnswer::Yes) == MessageAnswer::No) return;
    const std::string helpUrl = settings.ReadText("WEB", "HELP_URL", "", kTextCapacity);
    if (!helpUrl.empty() && open(helpUrl)) return;
    Tell(154);
}

// `n` counts from 1, so 1 is the first entry. A number outside the list leaves the path empty, and
// LoadPage is still called with it.
void Workspace::OpenRecentPage(int n) {
    std::string path;
    if (ports.recentPages != nullptr && n >= 1) {
        const std::vector<std::string> entries = ports.recentPages->Entries();
        if (static_cast<size_t>(n) <= entries.size()) path = entries[static_cast<size_t>(n) - 1];
    }
    LoadPage(path, true);
}

void Workspace::StartTutorial() {
    // The tutorial page must be the one the program's own browser shows.
    for (;;) {
        // The recorded browser is closed before the check for a running one. The user is then
        // asked again each time until none runs or they cancel.
        if (ports.shell != nullptr && ports.shell->BrowserRecorded()) CloseBrowser();
        if (ports.shell == nullptr || !ports.shell->InternetExplorerRunning()) break;
        if (Tell(174, MessageButtons::OkCancel, {}, MessageAnswer::Ok) == MessageAnswer::Cancel) {
            return;
        }
    }

    // Each Yes opens the settings, and the loop ends when a camera is ready or the user declines.
    while (!capture.CameraReady) {
        if (Tell(170, MessageButtons::YesNo, {}, MessageAnswer::Yes) == MessageAnswer::No) {
            // The next start offers the tutorial again.
            Settings().WriteText("CAPTURE", "CAPTURE_TYPE", "-1");
            return;
        }
        OpenSettings();
    }

    const std::string tutorialFile = Settings().ReadText("WEB", "TUTORIAL_FILE", "", kPathCapacity);
    if (!LoadPage(JoinPath(folders.ExeFolder, tutorialFile), false)) return;
    // Set only once the page has loaded, so a failed load leaves browser updating and continuous
    // shooting as they were.
    browser.UpdateBrowser = 1;
    controller.CheckAutoForward();
    Tell(173);
}
