/*
 * Appends picture paths to a table that grows in steps, so only the first SlotCount entries of
 * SlotPaths are slots.
 */
#include "page/open_page.h"

namespace {

constexpr int kSlotTableStep = 256;

}  // namespace

void OpenPage::AddSlot(const std::string& path) {
    if (static_cast<int>(SlotPaths.size()) < SlotCapacity) SlotPaths.resize(SlotCapacity);
    if (SlotCount >= SlotCapacity) {
        SlotCapacity += kSlotTableStep;
        SlotPaths.resize(static_cast<size_t>(SlotCapacity));
    }
    SlotPaths[static_cast<size_t>(SlotCount)] = path;
    ++SlotCount;
}
