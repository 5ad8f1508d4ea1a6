#include "cli/slot_lines.h"

#include "picture/picture_file.h"
#include "workspace/workspace.h"

SlotLine DescribeSlot(const Workspace& ws, int index) {
    SlotLine line{index + 1, ws.openPage.SlotPaths[static_cast<size_t>(index)], false, 0, 0};
    // The header alone gives the size: a page of hundreds of photographs lists at once.
    line.readable = ReadJpegFileSize(line.path, line.width, line.height);
    return line;
}

void PrintSlotLines(const std::vector<SlotLine>& lines, std::FILE* out) {
    for (const SlotLine& line : lines) {
        if (line.readable) {
            std::fprintf(out, "%d\t%s\t%dx%d\n", line.number, line.path.c_str(), line.width,
                         line.height);
        } else {
            std::fprintf(out, "%d\t%s\tmissing\n", line.number, line.path.c_str());
        }
    }
}
