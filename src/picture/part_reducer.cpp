/*
 * Shrinks a photograph while its rows are still being decoded, by averaging square boxes of stored
 * pixels. Plan must come first: it settles the factor, the box grid and the part; a caller's own
 * HoldBandsOf goes after it and before the first pixel. AddPixels then adds to running sums,
 * RowsDone turns finished box rows into output pixels and frees their sums, and Finish hands the
 * result over. FinishReducedPhoto applies the colour profile and, unless the caller takes the
 * stored orientation, turns the picture upright.
 */
#include "picture/part_reducer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "picture/colour_profile.h"
#include "picture/stored_photo.h"

namespace {

// The largest factor whose boxes of white still sum within 32 bits.
constexpr int kMostFactor = 4096;

// The largest factor at which `length` still covers times x `wanted` pixels.
int FactorFor(int length, int wanted, double times) {
    // A wanted size of zero or less means no reduction. With 4000 stored pixels, 500 wanted and
    // 2.5 times the room, 4000 / 1250 = 3.2 gives factor 3; a length too short for its room gives
    // 0, raised to 1.
    if (wanted <= 0) return 1;
    return std::clamp(static_cast<int>(std::floor(length / (times * wanted))), 1, kMostFactor);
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
    // Compared by subtraction, since left + width could overflow for a wild rectangle from the
    // chooser.
    if (w.width <= 0 || w.height <= 0 || w.left < 0 || w.top < 0 || w.left > uw - w.width ||
        w.top > uh - w.height) {
        return false;
    }
    // The chooser answers in the upright picture, but rows arrive as stored, so the part and its
    // drawn size are taken back to the stored axes.
    const PictureRect cut = UprightRect(w, InverseOrientation(orientation), uw, uh);
    if (swaps) std::swap(wanted.width, wanted.height);
    const double times = std::max(wanted.room, 1.0);
    // One factor serves both axes: the smaller, so that neither falls short of its room.
    const int factor = wanted.width > 0 && wanted.height > 0
                           ? std::min(FactorFor(cut.width, wanted.width, times),
                                      FactorFor(cut.height, wanted.height, times))
                           : 1;
    // Members change only from here on, so a refused plan leaves the earlier one as it was.
    storedWidth_ = storedWidth;
    storedHeight_ = storedHeight;
    factor_ = factor;
    // Boxes lie on a grid that starts at the stored picture's corner, not the part's. With factor
    // 4, a cut of 25 columns from column 10 takes boxes 2 to 8, which is columns 8 to 35, and the
    // part becomes reduced columns 1 to 6 of 0 to 6.
    const int firstBoxColumn = cut.left / factor;
    const int firstBoxRow = cut.top / factor;
    const int endBoxColumn = DivideUp(cut.left + cut.width, factor);
    const int endBoxRow = DivideUp(cut.top + cut.height, factor);
    firstRow_ = firstBoxRow * factor;
    endRow_ = std::min(endBoxRow * factor, storedHeight);
    firstColumn_ = firstBoxColumn * factor;
    endColumn_ = std::min(endBoxColumn * factor, storedWidth);
    const int width = endBoxColumn - firstBoxColumn;
    const int height = endBoxRow - firstBoxRow;
    // The part's edges at the nearest box edge, inside the reduced picture.
    const auto boxEdge = [factor](int stored, int first, int count) {
        return std::clamp(
            static_cast<int>(std::lround(static_cast<double>(stored) / factor)) - first, 0, count);
    };
    // Rounding could leave a part smaller than a box with no pixels; these bounds keep at least
    // one each way.
    const int left = std::min(boxEdge(cut.left, firstBoxColumn, width), width - 1);
    const int top = std::min(boxEdge(cut.top, firstBoxRow, height), height - 1);
    const int right = std::max(boxEdge(cut.left + cut.width, firstBoxColumn, width), left + 1);
    const int bottom = std::max(boxEdge(cut.top + cut.height, firstBoxRow, height), top + 1);
    reduced_ = ReducedPhoto{};
    reduced_.pixels.width = width;
    reduced_.pixels.height = height;
    reduced_.part = {left, top, right - left, bottom - top};
    reduced_.fullWidth = uw;
    reduced_.fullHeight = uh;
    reduced_.orientation = orientation;
    HoldBandsOf(1);
    return true;
}

// Uses the factor and size from Plan and drops the sums gathered so far. For 8 rows and factor 3
// it holds 3 + 1 = 4 box rows, if the picture has as many: stored rows 2 to 9 touch boxes 0 to 3.
void PartReducer::HoldBandsOf(int rows) {
    // A band that starts inside a box row reaches into one more.
    bandBoxRows_ = std::min(DivideUp(std::max(rows, 1), factor_) + 1, reduced_.pixels.height);
    nextBoxRow_ = 0;
    sums_.assign(static_cast<size_t>(reduced_.pixels.width) * 3 * bandBoxRows_, 0);
}

void PartReducer::AddPixels(int y, int x, int count, const uint8_t* bgr) {
    // Counted from the first box row not yet written. The test against firstRow_ is still needed,
    // as division rounds towards zero and would put a row just above the part into its first box
    // row.
    const int boxRow = (y - firstRow_) / factor_ - nextBoxRow_;
    if (y < firstRow_ || y >= endRow_ || boxRow < 0 || boxRow >= bandBoxRows_) return;
    const int from = std::max(x, firstColumn_);
    const int to = std::min(x + count, endColumn_);
    if (from >= to) return;
    const uint8_t* pixel = bgr + static_cast<size_t>(from - x) * 3;
    const size_t rowSums = static_cast<size_t>(reduced_.pixels.width) * 3;
    uint32_t* sum =
        sums_.data() + rowSums * boxRow + static_cast<size_t>((from - firstColumn_) / factor_) * 3;
    // The pixels box by box: the first and last box of the piece may be partial.
    for (int column = from; column < to; sum += 3) {
        // firstColumn_ is a multiple of the factor, so boxes and sums stay in step when a tile
        // ends inside a box; the next tile adds to the same sums.
        const int boxEnd = std::min((column / factor_ + 1) * factor_, to);
        uint32_t b = 0;
        uint32_t g = 0;
        uint32_t r = 0;
        for (; column < boxEnd; ++column, pixel += 3) {
            b += pixel[0];
            g += pixel[1];
            r += pixel[2];
        }
        sum[0] += b;
        sum[1] += g;
        sum[2] += r;
    }
}

void PartReducer::RowsDone(int end) {
    // Negative while rows above the part go by, which completes nothing. With factor 4 and
    // firstRow_ 8, an end of 15 completes one box row and 16 completes two.
    const int rowsDone = std::min(end, endRow_) - firstRow_;
    // Box rows whose stored rows have all been given; the last may be cut short.
    const int complete = end >= endRow_ ? reduced_.pixels.height : rowsDone / factor_;
    if (complete > nextBoxRow_) WriteBoxRows(std::min(complete - nextBoxRow_, bandBoxRows_));
}

void PartReducer::WriteBoxRows(int rows) {
    // Allocated with the first rows written: a file that promises a large picture and holds
    // little costs nothing.
    if (nextBoxRow_ == 0) {
        StartPicture(reduced_.pixels, reduced_.pixels.width, reduced_.pixels.height);
    }
    const int width = reduced_.pixels.width;
    const size_t rowSums = static_cast<size_t>(width) * 3;
    for (int r = 0; r < rows; ++r) {
        const int boxRow = nextBoxRow_ + r;
        const int top = firstRow_ + boxRow * factor_;
        // Boxes at the stored picture's right and bottom edges may hold fewer pixels, so the
        // divisor is the real count: at factor 4, the third box across a picture 10 columns wide
        // has 2 columns.
        const int height = std::min(factor_, storedHeight_ - top);
        uint8_t* out = reduced_.pixels.RowFromTop(boxRow);
        const uint32_t* sum = sums_.data() + rowSums * r;
        for (int box = 0; box < width; ++box, sum += 3, out += 3) {
            const int left = firstColumn_ + box * factor_;
            const auto count =
                static_cast<uint32_t>(std::min(factor_, storedWidth_ - left) * height);
            // Half the count rounds to the nearest value. At the largest factor, 4096 * 4096 * 255
            // plus that half is 4286578688, still below 2^32.
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    // The band's later box rows move up, and the freed ones start empty.
    std::copy(sums_.begin() + static_cast<ptrdiff_t>(rowSums * rows), sums_.end(), sums_.begin());
    // AddPixels adds to what is there, so a new box row has to start at zero.
    std::fill(sums_.end() - static_cast<ptrdiff_t>(rowSums * rows), sums_.end(), 0u);
    nextBoxRow_ += rows;
}

bool PartReducer::Finish(ReducedPhoto& photo) {
    if (nextBoxRow_ != reduced_.pixels.height || !reduced_.pixels.HoldsPicture()) return false;
    // Replaces `photo` whole, its profile included, so a reader has to fill in iccProfile after
    // this call.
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
    // The full sizes given below are upright in both cases, even when the pixels and the part stay
    // as stored.
    if (storedOrientation != nullptr) {
        part = reduced.part;
        *storedOrientation = reduced.orientation;
    } else {
        // Worked out before the turn, because it needs the stored width and height, which the turn
        // may swap.
        part = UprightRect(reduced.part, reduced.orientation, read.width, read.height);
        TurnUpright(read, reduced.orientation);
    }
    fullWidth = reduced.fullWidth;
    fullHeight = reduced.fullHeight;
    picture = std::move(read);
}
