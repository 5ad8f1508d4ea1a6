#pragma once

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
    // -1: the working page has no refresh line.
    int RefreshNumberOffset = -1;

    // Appends a slot, growing the table a step at a time.
    void AddSlot(const std::string& path);
};
