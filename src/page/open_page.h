#pragma once

#include <span>
#include <string>
#include <vector>

// The page being shot and its slots: one picture file each, in page order.
struct OpenPage {
    int PageOpen = 0;
    // The page as the browser shows it, in the window's private folder.
    std::string WorkingPagePath;
    int SlotCapacity = 0;
    int SlotCount = 0;
    // 0-based.
    int CurrentSlot = 0;
    std::vector<std::string> SlotPaths;
    // For each slot of SlotPaths, the other files of its picture (the sizes the page offers
    // it in), each written with the slot's picture.
    std::vector<std::vector<std::string>> SlotVariants;
    // -1: the working page has no refresh line.
    int RefreshNumberOffset = -1;
    // Tells the working page of one page from those of other pages, or of the same page
    // before it changed.
    long long PageVersion = 0;

    // Appends a slot, growing the table a step at a time.
    void AddSlot(const std::string& path);
    // Adds a file to the picture of the 0-based slot.
    void AddVariant(int slot, const std::string& path);
    // The variants of the 0-based slot; none for a slot the table does not hold.
    std::span<const std::string> VariantsOf(int slot) const;
};
