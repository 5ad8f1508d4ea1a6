/*
 * Keeps the slot table, in which paths and variants are parallel vectors indexed by slot.
 * SlotCount says how many entries are in use, while the vectors are sized to the capacity and hold
 * spare entries beyond it.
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
    SlotVariants.resize(SlotPaths.size());
    SlotPaths[static_cast<size_t>(SlotCount)] = path;
    // A spare entry may still hold variants from an earlier use of the table if the count was set
    // back.
    SlotVariants[static_cast<size_t>(SlotCount)].clear();
    ++SlotCount;
}

void OpenPage::AddVariant(int slot, const std::string& path) {
    // The slot's main file is not listed again as its own variant.
    if (slot < 0 || slot >= SlotCount || path == SlotPaths[static_cast<size_t>(slot)]) return;
    SlotVariants[static_cast<size_t>(slot)].push_back(path);
}

std::span<const std::string> OpenPage::VariantsOf(int slot) const {
    if (slot < 0 || slot >= SlotCount || static_cast<size_t>(slot) >= SlotVariants.size())
        return {};
    return SlotVariants[static_cast<size_t>(slot)];
}
