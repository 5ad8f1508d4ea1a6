/*
 * Makes small previews of picture files and compares file versions. ReadThumbnail asks for a
 * reduced decode through a chooser, then stretches the result to the exact fitted size.
 */
#include "picture/thumbnail.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "picture/picture_file.h"
#include "picture/stretch.h"

namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

void FitIntoBox(int width, int height, int boxWidth, int boxHeight, int& fitWidth, int& fitHeight) {
    // Cross-multiplied in 64 bits to compare the ratios without rounding: 3000 x 2000 in a 120 x
    // 120 box gives 240000 against 360000, so the width fills the box and the height becomes 80.
    if (static_cast<int64_t>(boxWidth) * height > static_cast<int64_t>(boxHeight) * width) {
        fitHeight = boxHeight;
        fitWidth = static_cast<int>(static_cast<int64_t>(boxHeight) * width / height);
    } else {
        fitWidth = boxWidth;
        fitHeight = static_cast<int>(static_cast<int64_t>(boxWidth) * height / width);
    }
    // A picture of 10000 x 10 in a box of 100 x 100 would otherwise get height 0.
    fitWidth = std::max(fitWidth, 1);
    fitHeight = std::max(fitHeight, 1);
}

bool PictureVersion::operator==(const PictureVersion& other) const {
    return inode == other.inode && size == other.size && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
}

bool ReadThumbnail(const std::string& path, int boxWidth, int boxHeight,
                   PictureSurface& thumbnail) {
    if (boxWidth <= 0 || boxHeight <= 0) return false;
    int fitWidth = 0;
    int fitHeight = 0;
    // The chooser also sets fitWidth and fitHeight, which hold the final size only once
    // ReadPicturePart has called it.
    const PartChooser whole = [&](int width, int height) {
        FitIntoBox(width, height, boxWidth, boxHeight, fitWidth, fitHeight);
        return WantedPart{{0, 0, width, height}, fitWidth, fitHeight};
    };
    PictureSurface decoded;
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    if (!ReadPicturePart(path, whole, decoded, part, fullWidth, fullHeight)) return false;
    PictureSurface reduced;
    reduced.Create(fitWidth, fitHeight, kWhite);
    StretchPicture(decoded, part, reduced, {0, 0, fitWidth, fitHeight});
    thumbnail = std::move(reduced);
    return true;
}
