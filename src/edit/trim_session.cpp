#include "edit/trim_session.h"

void TrimFrame::Set(int left, int top, int right, int bottom) {
    corners = {PicturePoint{left, top}, PicturePoint{right, top}, PicturePoint{right, bottom},
               PicturePoint{left, bottom}};
}

bool TrimSession::Changed() const {
    return frame.corners != openingFrame.corners || angle != 0;
}

bool TrimSession::InBand(PicturePoint point) const {
    return point.x >= 4 && point.x <= viewWidth - 4 && point.y >= 4 && point.y <= viewHeight - 4;
}
