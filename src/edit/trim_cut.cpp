#include <cstdint>

#include "edit/trim_session.h"

namespace {

// a * b / c, truncated towards zero, without overflowing on the way.
int Scaled(int a, int b, int c) {
    return static_cast<int>(int64_t{a} * b / c);
}

}  // namespace

PictureRect TrimSession::SourceCut() const {
    const TrimFrame& f = frame;
    const int sw = source.width;
    const int sh = source.height;
    return {Scaled(f.Left(), sw, viewWidth), Scaled(sh, f.Top(), viewHeight),
            Scaled(f.Right() - f.Left(), sw, viewWidth),
            Scaled(f.Bottom() - f.Top(), sh, viewHeight)};
}

const PictureSurface& TrimSession::Shown() const {
    return rotated.HoldsPicture() ? rotated : source;
}
