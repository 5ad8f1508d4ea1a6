#pragma once

#include <cstdio>
#include <string>
#include <vector>

class Workspace;

// What the tool prints of one image slot: its number, picture file and size.
struct SlotLine {
    int number;
    std::string path;
    bool readable;
    int width;
    int height;
};

// The slot at `index` (0-based) of the loaded page.
SlotLine DescribeSlot(const Workspace& ws, int index);
// "<n>\t<path>\t<width>x<height>", or "missing" for a picture that cannot be read.
void PrintSlotLines(const std::vector<SlotLine>& lines, std::FILE* out);
