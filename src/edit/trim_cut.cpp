/*
 * Maps a frame from view pixels to source pixels by the ratio of the two sizes, truncating, and
 * picks the picture that such a cut applies to.
 */
#include "edit/trim_session.h"

PictureRect TrimSession::SourceCut() const {
    return SourceCutOf(frame);
}

PictureRect TrimSession::SourceCutOf(const TrimFrame& f) const {
    const int sw = source.width;
    const int sh = source.height;
    return {Scaled(f.Left(), sw, viewWidth), Scaled(sh, f.Top(), viewHeight),
            Scaled(f.Right() - f.Left(), sw, viewWidth),
            Scaled(f.Bottom() - f.Top(), sh, viewHeight)};
}

const PictureSurface& TrimSession::Shown() const {
    return rotated.HoldsPicture() ? rotated : source;
}
