#include <algorithm>
#include <string>
#include <vector>

#include "page/file_drop.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

bool Workspace::TakesDroppedFiles(const std::vector<std::string>& paths) const {
    return std::any_of(paths.begin(), paths.end(), [this](const std::string& path) {
        const DroppedFile kind = KindOfDroppedFile(path);
        return kind == DroppedFile::kPage ||
               (kind == DroppedFile::kPicture && openPage.SlotCount > 0);
    });
}

void Workspace::OpenDroppedFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> pictures;
    for (const std::string& path : paths) {
        const DroppedFile kind = KindOfDroppedFile(path);
        // One page at a time: the pictures dropped with it belong to neither page.
        if (kind == DroppedFile::kPage) {
            OpenChosenFile(path);
            return;
        }
        if (kind == DroppedFile::kPicture) pictures.push_back(path);
    }
    if (pictures.empty() || openPage.SlotCount <= 0) return;

    // Without continuous shooting a photograph never moves on to another slot, so only one
    // of them has a slot to go into.
    const size_t wanted = controller.AutoForward != 0 ? pictures.size() : 1;
    const int first = openPage.CurrentSlot;
    size_t taken = 0;
    while (taken < wanted && first + static_cast<int>(taken) < openPage.SlotCount) {
        // Open may have moved on by itself, as a shot does.
        GoToSlot(first + static_cast<int>(taken));
        if (!OpenPicture(pictures[taken])) break;
        ++taken;
    }
    if (pictures.size() > 1 && taken < pictures.size() && View != nullptr) {
        View->ShowStatusMessage(209, {std::to_string(pictures.size()), std::to_string(taken)});
    }
}
