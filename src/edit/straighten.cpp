#include <cmath>
#include <cstdlib>

#include "edit/rotate.h"
#include "ports/control_ids.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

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

void Workspace::StraightenTrimSource() {
    if (Trimming == nullptr || !Trimming->source.HoldsPicture()) return;
    TurnTrimSource();
    PaintTrimView();
    Trimming->dialog->Enable(control::kAngle, false);
    Trimming->dialog->FocusWindow();
}

void Workspace::TurnTrimSource() {
    if (Trimming == nullptr || !Trimming->source.HoldsPicture()) return;
    TrimSession& trim = *Trimming;
    const double a = StraighteningAngle(trim.guide[0], trim.guide[1]);
    trim.angle += a;
    // Always the whole turn from the unturned source, never the last result turned again.
    const PictureSurface& source = trim.source;
    if (!trim.rotated.HoldsPicture()) {
        trim.rotated.width = source.width;
        trim.rotated.height = source.height;
    }
    trim.rotated.pixels.assign(source.pixels.size(), 255);
    RotateDibBilinear(source.width, source.height, source.pixels.data(), trim.rotated.pixels.data(),
                      trim.angle);
    StretchPicture(trim.rotated, {0, 0, source.width, source.height}, trim.view,
                   {0, 0, trim.viewWidth, trim.viewHeight});

    const int cx = trim.viewWidth / 2;
    const int cy = trim.viewHeight / 2;
    trim.guide = {TurnedAbout(trim.guide[0], cx, cy, a), TurnedAbout(trim.guide[1], cx, cy, a)};
}
