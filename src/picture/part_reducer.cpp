#include "picture/part_reducer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "picture/colour_profile.h"
#include "picture/stored_photo.h"

namespace {

// The largest factor at which `length` still covers times x `wanted` pixels.
int FactorFor(int length, int wanted, double times) {
    if (wanted <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(length / (times * wanted))));
}

int DivideUp(int value, int by) {
    return (value + by - 1) / by;
}

}  // namespace

bool PartReducer::Plan(int storedWidth, int storedHeight, int orientation,
                       const PartChooser& choose) {
    if (storedWidth <= 0 || storedHeight <= 0) return false;
    const bool swaps = SwapsSides(orientation);
    const int uw = swaps ? storedHeight : storedWidth;
    const int uh = swaps ? storedWidth : storedHeight;
    WantedPart wanted{{0, 0, uw, uh}, 0, 0};
    if (choose) wanted = choose(uw, uh);
    const PictureRect& w = wanted.part;
    if (w.width <= 0 || w.height <= 0 || w.left < 0 || w.top < 0 || w.left > uw - w.width ||
        w.top > uh - w.height) {
        return false;
    }
    const PictureRect cut = UprightRect(w, InverseOrientation(orientation), uw, uh);
    if (swaps) std::swap(wanted.width, wanted.height);
    const double times = std::max(wanted.room, 1.0);
    const int factor = wanted.width > 0 && wanted.height > 0
                           ? std::min(FactorFor(cut.width, wanted.width, times),
                                      FactorFor(cut.height, wanted.height, times))
                           : 1;
    storedWidth_ = storedWidth;
    storedHeight_ = storedHeight;
    factor_ = factor;
    firstBoxColumn_ = cut.left / factor;
    firstBoxRow_ = cut.top / factor;
    const int endBoxColumn = DivideUp(cut.left + cut.width, factor);
    const int endBoxRow = DivideUp(cut.top + cut.height, factor);
    firstRow_ = firstBoxRow_ * factor;
    endRow_ = std::min(endBoxRow * factor, storedHeight);
    nextRow_ = firstRow_;
    const int width = endBoxColumn - firstBoxColumn_;
    const int height = endBoxRow - firstBoxRow_;
    // The part's edges at the nearest box edge, inside the reduced picture.
    const auto boxEdge = [factor](int stored, int first, int count) {
        return std::clamp(
            static_cast<int>(std::lround(static_cast<double>(stored) / factor)) - first, 0, count);
    };
    const int left = std::min(boxEdge(cut.left, firstBoxColumn_, width), width - 1);
    const int top = std::min(boxEdge(cut.top, firstBoxRow_, height), height - 1);
    const int right = std::max(boxEdge(cut.left + cut.width, firstBoxColumn_, width), left + 1);
    const int bottom = std::max(boxEdge(cut.top + cut.height, firstBoxRow_, height), top + 1);
    reduced_ = ReducedPhoto{};
    reduced_.pixels.width = width;
    reduced_.pixels.height = height;
    reduced_.part = {left, top, right - left, bottom - top};
    reduced_.fullWidth = uw;
    reduced_.fullHeight = uh;
    reduced_.orientation = orientation;
    sums_.assign(static_cast<size_t>(width) * 3, 0);
    return true;
}

void PartReducer::AddRow(int y, const uint8_t* bgr) {
    if (y != nextRow_ || y >= endRow_) return;
    // Allocated with the first row: a file that promises a large picture and holds little
    // costs nothing.
    if (y == firstRow_) {
        StartPicture(reduced_.pixels, reduced_.pixels.width, reduced_.pixels.height);
    }
    const int width = reduced_.pixels.width;
    const uint8_t* pixel = bgr + static_cast<size_t>(firstBoxColumn_) * factor_ * 3;
    uint32_t* sum = sums_.data();
    for (int box = 0; box < width; ++box, sum += 3) {
        const int start = (firstBoxColumn_ + box) * factor_;
        const int count = std::min(factor_, storedWidth_ - start);
        uint32_t b = 0;
        uint32_t g = 0;
        uint32_t r = 0;
        for (int i = 0; i < count; ++i, pixel += 3) {
            b += pixel[0];
            g += pixel[1];
            r += pixel[2];
        }
        sum[0] += b;
        sum[1] += g;
        sum[2] += r;
    }
    ++nextRow_;
    if ((nextRow_ - firstRow_) % factor_ == 0 || nextRow_ == endRow_) WriteReducedRow();
}

void PartReducer::WriteReducedRow() {
    const int boxRow = (nextRow_ - 1) / factor_;
    const int rows = std::min(factor_, storedHeight_ - boxRow * factor_);
    uint8_t* out = reduced_.pixels.RowFromTop(boxRow - firstBoxRow_);
    const int width = reduced_.pixels.width;
    uint32_t* sum = sums_.data();
    for (int box = 0; box < width; ++box, sum += 3, out += 3) {
        const int start = (firstBoxColumn_ + box) * factor_;
        const auto count = static_cast<uint32_t>(std::min(factor_, storedWidth_ - start) * rows);
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
            sum[c] = 0;
        }
    }
}

bool PartReducer::Finish(ReducedPhoto& photo) {
    if (nextRow_ != endRow_ || !reduced_.pixels.HoldsPicture()) return false;
    photo = std::move(reduced_);
    reduced_ = ReducedPhoto{};
    return true;
}

void FinishReducedPhoto(ReducedPhoto& reduced, PictureSurface& picture, PictureRect& part,
                        int& fullWidth, int& fullHeight, int* storedOrientation) {
    PictureSurface& read = reduced.pixels;
    if (!reduced.iccProfile.empty()) {
        ConvertToSrgb(reduced.iccProfile.data(), reduced.iccProfile.size(), read);
    }
    if (storedOrientation != nullptr) {
        part = reduced.part;
        *storedOrientation = reduced.orientation;
    } else {
        part = UprightRect(reduced.part, reduced.orientation, read.width, read.height);
        TurnUpright(read, reduced.orientation);
    }
    fullWidth = reduced.fullWidth;
    fullHeight = reduced.fullHeight;
    picture = std::move(read);
}
