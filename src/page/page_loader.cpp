#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "base/file_system.h"
#include "base/stray_temporaries.h"
#include "page/file_url.h"
#include "page/page_reader.h"
#include "page/page_scanner.h"
#include "page/working_page_writer.h"
#include "ports/recent_pages.h"
#include "workspace/workspace.h"

namespace {

constexpr int kSlotTableStep = 256;

}  // namespace

bool Workspace::LoadPage(const std::string& givenPath, bool startSession) {
    const std::string path = AbsolutePath(givenPath);
    const FileHandle input = OpenFile(path, "rb");
    if (!input) {
        Tell(130);
        return false;
    }
    WorkingPageWriter workingPage(WorkingPagePath);
    if (WorkingPagePath.empty() || !workingPage.Open()) {
        Tell(129);
        return false;
    }

    SlotCount = 0;
    RefreshNumberOffset = -1;
    PageReader reader(input.get());
    PageScanner(*this, reader, workingPage, PageFolder(path)).Run();
    if (!workingPage.Commit()) {
        // The earlier working page, if any, is still in place; its refresh line is unknown.
        RefreshNumberOffset = -1;
        SlotCount = 0;
        Tell(129);
        return false;
    }

    // Slot pictures whose replacement a killed run of the program cut short.
    if (!ListingOnly) {
        RemoveStrayTemporaries(std::span(SlotPaths).first(static_cast<size_t>(SlotCount)));
    }

    if (SlotCount == 0) {
        Tell(141);
        // Neither the controller nor the trimming command may go on acting on the old page.
        UpdateController();
        ShotExists = 0;
        return true;
    }
    if (startSession) {
        StartSession();
        RecordSession(path);
        if (ports.recentPages != nullptr) ports.recentPages->Add(path);
    }
    CurrentSlot = 0;
    LoadSlotPicture();
    UpdateController();
    PageOpen = 1;
    // The marks of edits belong to the page and session they were made in.
    SlotEdits.Clear();
    DrawView();
    if (UpdateBrowser != -1) ShowPageInBrowser();
    return true;
}

void Workspace::AddSlot(const std::string& path) {
    if (static_cast<int>(SlotPaths.size()) < SlotCapacity) SlotPaths.resize(SlotCapacity);
    if (SlotCount >= SlotCapacity) {
        SlotCapacity += kSlotTableStep;
        SlotPaths.resize(static_cast<size_t>(SlotCapacity));
    }
    SlotPaths[static_cast<size_t>(SlotCount)] = path;
    ++SlotCount;
}
