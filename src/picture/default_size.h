#pragma once

// The size of placeholders and blank slot pictures when the settings name none.
inline constexpr int kDefaultSlotWidth = 480;
inline constexpr int kDefaultSlotHeight = 360;
// The largest default width or height the settings take: every placeholder of a page is a
// picture of that size, and a larger one would take seconds and hundreds of megabytes each.
inline constexpr int kLargestDefaultSide = 9999;

// Whether a default width or height is one the settings dialog would store.
inline bool DefaultSideAllowed(int side) {
    return side >= 1 && side <= kLargestDefaultSide;
}
