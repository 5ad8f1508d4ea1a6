#include <cmath>
#include <cstdlib>

#include "edit/rotate.h"
#include "edit/trim_session.h"

namespace {

// The turn that makes the line from g1 to g2 level, or plumb when it is closer to plumb.
double StraighteningAngle(PicturePoint g1, PicturePoint g2) {
    if (std::abs(g2.y - g1.y) > std::abs(g2.x - g1.x)) {
        const PicturePoint top = g2.y < g1.y ? g2 : g1;
        const PicturePoint bottom = g2.y < g1.y ? g1 : g2;
        return std::atan2(bottom.x - top.x, bottom.y - top.y);
    }
    const PicturePoint left = g2.x < g1.x ? g2 : g1;
    const PicturePoint right = g2.x < g1.x ? g1 : g2;
    return std::atan2(left.y - right.y, right.x - left.x);
}

PicturePoint TurnedAbout(PicturePoint p, int cx, int cy, double a) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    return {static_cast<int>(std::trunc(dx * std::cos(a) - dy * std::sin(a))) + cx,
            static_cast<int>(std::trunc(dx * std::sin(a) + dy * std::cos(a))) + cy};
}

}  // namespace

void TrimSession::Straighten() {
    const double a = StraighteningAngle(guide[0], guide[1]);
    angle += a;
    // Always the whole turn from the unturned source, never the last result turned again.
    if (!rotated.HoldsPicture()) {
        rotated.width = source.width;
        rotated.height = source.height;
    }
    rotated.pixels.assign(source.pixels.size(), 255);
    RotateDibBilinear(source.width, source.height, source.pixels.data(), rotated.pixels.data(),
                      angle);
    StretchPicture(rotated, {0, 0, source.width, source.height}, view,
                   {0, 0, viewWidth, viewHeight});

    const int cx = viewWidth / 2;
    const int cy = viewHeight / 2;
    guide = {TurnedAbout(guide[0], cx, cy, a), TurnedAbout(guide[1], cx, cy, a)};
    // No white corner of the turn may reach the slot.
    frame = FittedInsideTurn(frame);
}
