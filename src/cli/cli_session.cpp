/*
 * Loads a page for one command and makes one of its slots current; OpenCommandPage comes first,
 * since SelectSlot checks its number against the loaded page's SlotCount.
 */
#include "cli/cli_session.h"

#include "base/file_system.h"
#include "workspace/workspace.h"

namespace {
constexpr size_t kTextCapacity = 260;
}  // namespace

bool OpenCommandPage(Workspace& ws, const std::string& page) {
    ws.PrepareBrowser();
    ws.browser.UpdateBrowser = -1;
    const SettingsFile settings = ws.Settings();
    const std::string recordedPage = settings.ReadText("PREVIOUS", "HTML_PATH", "", kPathCapacity);
    const std::string recordedStamp =
        settings.ReadText("PREVIOUS", "START_TIME", "", kTextCapacity);
    // Both recorded values must be present, and the page is compared by its absolute path, so a
    // relative PAGE can still continue the session.
    const bool continues =
        !recordedPage.empty() && !recordedStamp.empty() && recordedPage == AbsolutePath(page);
    if (!ws.LoadPage(page, !continues)) return false;
    if (continues) ws.ContinueSession(recordedStamp, recordedPage);
    return ws.openPage.SlotCount > 0;
}

bool SelectSlot(Workspace& ws, int number) {
    if (number < 1 || number > ws.openPage.SlotCount) return false;
    ws.openPage.CurrentSlot = number - 1;
    ws.LoadSlotPicture();
    ws.UpdateController();
    return true;
}
