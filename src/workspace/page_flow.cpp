#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "base/file_system.h"
#include "base/stray_temporaries.h"
#include "page/file_url.h"
#include "page/live_page.h"
#include "page/page_scanner.h"
#include "page/working_page_writer.h"
#include "ports/recent_pages.h"
#include "workspace/workspace.h"

namespace {

// A page is read whole; a larger file is no page.
constexpr size_t kLargestPage = size_t{1} << 30;

}  // namespace

bool Workspace::LoadPage(const std::string& givenPath, bool startSession) {
    const std::string path = AbsolutePath(givenPath);
    const FileHandle input = OpenFile(path, "rb");
    FileBytes page;
    if (!input || !ReadWholeFile(input.get(), kLargestPage, page)) {
        Tell(130);
        return false;
    }
    WorkingPageWriter workingPage(openPage.WorkingPagePath);
    if (openPage.WorkingPagePath.empty() || !workingPage.Open()) {
        Tell(129);
        return false;
    }

    openPage.SlotCount = 0;
    openPage.RefreshNumberOffset = -1;
    openPage.PageVersion = PageVersion(path, page.View());
    const auto makeMissingPicture = [this](const std::string& slotPath) {
        return MakePlaceholders(slotPath, 0, pictureSettings.DefaultWidth,
                                pictureSettings.DefaultHeight);
    };
    ScanPage({openPage, messenger, session.ListingOnly, makeMissingPicture}, page.View(),
             workingPage, PageFolder(path));
    if (!workingPage.Commit()) {
        // The earlier working page, if any, is still in place; its refresh line is unknown.
        openPage.RefreshNumberOffset = -1;
        openPage.SlotCount = 0;
        Tell(129);
        return false;
    }

    // Slot pictures whose replacement a killed run of the program cut short.
    if (!session.ListingOnly) {
        RemoveStrayTemporaries(
            std::span(openPage.SlotPaths).first(static_cast<size_t>(openPage.SlotCount)));
    }

    if (openPage.SlotCount == 0) {
        Tell(141);
        // Neither the controller nor the trimming command may go on acting on the old page.
        UpdateController();
        capture.ShotExists = 0;
        return true;
    }
    if (startSession) {
        StartSession();
        RecordSession(path);
        if (ports.recentPages != nullptr) ports.recentPages->Add(path);
    }
    openPage.CurrentSlot = 0;
    // A typed size belongs to the page it was typed for, unless the user keeps it.
    if (!controller.SizeKept) controller.TypedWidth = controller.TypedHeight = 0;
    LoadSlotPicture();
    UpdateController();
    openPage.PageOpen = 1;
    // The marks of edits belong to the page and session they were made in.
    edits.SlotEdits.Clear();
    DrawView();
    if (browser.UpdateBrowser != -1) ShowPageInBrowser();
    return true;
}

void Workspace::AddSlot(const std::string& path) {
    openPage.AddSlot(path);
}
