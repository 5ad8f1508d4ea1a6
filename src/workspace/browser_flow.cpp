#include <cstdio>
#include <string>

#include "base/file_system.h"
#include "page/live_page.h"
#include "page/page_scanner.h"
#include "ports/shell.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

namespace {
constexpr const char* kWorkingPageName = "Vextrona.htm";
// The browser's own profile, so that the started process is the browser that shows the page.
constexpr const char* kBrowserProfileName = "Vextrona-browser";
constexpr int kInitialSlotCapacity = 8;
constexpr int kRefreshDigits = 4;

// Overwrites the four digits of the refresh line in place; a file that cannot be opened or
// is too short for the offset is left alone.
void WriteRefreshNumber(const std::string& path, long offset, int number) {
    const FileHandle handle = OpenFile(path, "r+b");
    if (!handle) return;
    FILE* file = handle.get();
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= offset + kRefreshDigits &&
        std::fseek(file, offset, SEEK_SET) == 0) {
        std::fwrite(digits, 1, kRefreshDigits, file);
    }
}
}  // namespace

void Workspace::PrepareBrowser() {
    browser.UpdateBrowser = Settings().ReadInt("WEB", "UPDATE_BROWSER", 1);
    openPage.SlotCapacity = kInitialSlotCapacity;
    openPage.SlotPaths.assign(kInitialSlotCapacity, std::string());
    // A page cannot be loaded without the folder: the working page then cannot be opened.
    openPage.WorkingPagePath = browser.WorkingFolder.Make(folders.TempFolder)
                                   ? JoinPath(browser.WorkingFolder.Path(), kWorkingPageName)
                                   : std::string();
    if (browser.UpdateBrowser == 1 && ports.shell != nullptr &&
        ports.shell->InternetExplorerRunning()) {
        Tell(159);
    }
}

void Workspace::ShowPageInBrowser() {
    // Mode 0 names no slot, as its refresh line does.
    const int slot = browser.UpdateBrowser == 1 ? openPage.CurrentSlot + 1 : 0;
    if (browser.UpdateBrowser == 1 && openPage.RefreshNumberOffset >= 0 &&
        slot <= kLargestSlotNumber) {
        WriteRefreshNumber(openPage.WorkingPagePath, openPage.RefreshNumberOffset, slot);
    }
    if (ports.shell == nullptr) return;

    // The live lines stand after the refresh line: a page without one cannot follow.
    const bool pageFollows = openPage.RefreshNumberOffset >= 0;
    const auto signalChange = [&] {
        return WriteLiveState(LiveStatePath(openPage.WorkingPagePath), ++browser.BrowserChange,
                              slot, openPage.PageVersion);
    };
    if (browser.BrowserFollows && pageFollows && ports.shell->BrowserRunning() && signalChange())
        return;

    const std::string program =
        ports.shell->FindHtmlProgram(Settings().ReadText("WEB", "BROWSER", "", kPathCapacity));
    if (program.empty()) {
        Tell(139);
        return;
    }
    if (ports.shell->BrowserRecorded()) CloseBrowser();
    // Signalled before the start, so that the new page takes this change as its own.
    const bool follows = pageFollows && ports.shell->FollowsPage(program) && signalChange();
    if (!browser.WorkingFolder.IsPrivate() ||
        !ports.shell->StartBrowser(program, openPage.WorkingPagePath,
                                   JoinPath(browser.WorkingFolder.Path(), kBrowserProfileName))) {
        Tell(139);
        return;
    }
    browser.BrowserFollows = follows;
    if (View != nullptr) View->MakeTopmost();
}

void Workspace::CloseBrowser() {
    browser.BrowserFollows = false;
    if (ports.shell != nullptr) ports.shell->CloseBrowser();
}

void Workspace::ReleaseBrowser() {
    if (ports.shell != nullptr && ports.shell->BrowserRecorded()) CloseBrowser();
    // The browser has had its chance to exit and clean up; what it leaves is the program's.
    browser.WorkingFolder.Remove();
    openPage.WorkingPagePath.clear();
    openPage.RefreshNumberOffset = -1;
    openPage.SlotPaths.clear();
    openPage.SlotCapacity = 0;
}
