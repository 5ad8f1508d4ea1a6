/*
 * Sets frame edges, tells whether the trim differs from its opening state, and sizes the view and
 * its 4-pixel band.
 */
#include "edit/trim_session.h"

#include <algorithm>

#include "ports/trim_window.h"

void TrimFrame::Set(int left, int top, int right, int bottom) {
    corners = {PicturePoint{left, top}, PicturePoint{right, top}, PicturePoint{right, bottom},
               PicturePoint{left, bottom}};
}

bool TrimSession::Changed() const {
    return frame.corners != openingFrame.corners || angle != 0;
}

void TrimSession::FitView(TrimViewRoom room) {
    const int width = std::max(1, room.width);
    const int height = std::max(1, room.height);
    if (viewWidth <= width && viewHeight <= height) return;
    // Cross-multiplied to compare shapes without division: 600 x 300 in a 300 x 300 room is
    // limited by width and becomes 300 x 150. The other side is scaled first, while the old one is
    // still there.
    if (int64_t{viewWidth} * height > int64_t{viewHeight} * width) {
        viewHeight = std::max(1, Scaled(viewHeight, width, viewWidth));
        viewWidth = width;
    } else {
        viewWidth = std::max(1, Scaled(viewWidth, height, viewHeight));
        viewHeight = height;
    }
}

bool TrimSession::InBand(PicturePoint point) const {
    return point.x >= 4 && point.x <= viewWidth - 4 && point.y >= 4 && point.y <= viewHeight - 4;
}
