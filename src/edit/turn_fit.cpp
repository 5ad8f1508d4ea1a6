#include <cmath>
#include <cstdint>

#include "edit/trim_session.h"

namespace {

// A frame of the given size with its centre as near to (cx, cy) as whole pixels allow.
TrimFrame FrameAround(double cx, double cy, int width, int height) {
    const int left = static_cast<int>(std::lround(cx - width / 2.0));
    const int top = static_cast<int>(std::lround(cy - height / 2.0));
    TrimFrame f;
    f.Set(left, top, left + width, top + height);
    return f;
}

double CentreX(const TrimFrame& f) {
    return (f.Left() + f.Right()) / 2.0;
}
double CentreY(const TrimFrame& f) {
    return (f.Top() + f.Bottom()) / 2.0;
}

int Between(int from, int to, double t) {
    return static_cast<int>(std::lround(from + t * (to - from)));
}

// Enough halvings to reach a single pixel of any view.
constexpr int kHalvings = 40;

}  // namespace

bool TrimSession::InsideTurn(const TrimFrame& f) const {
    if (!rotated.HoldsPicture() || angle == 0) return true;
    const PictureRect cut = SourceCutOf(f);
    if (cut.width <= 0 || cut.height <= 0) return true;
    // The source position of a pixel of the copy, in 1/1024 pixels, as the turn samples it;
    // the region it reaches is convex, so the cut's four corner pixels decide.
    const int w = rotated.width;
    const int h = rotated.height;
    const int64_t sine = static_cast<int64_t>(std::sin(angle) * 1024);
    const int64_t cosine = static_cast<int64_t>(std::cos(angle) * 1024);
    const int64_t cx = w / 2;
    const int64_t cy = h / 2;
    for (const int x : {cut.left, cut.left + cut.width - 1}) {
        for (const int y : {cut.top, cut.top + cut.height - 1}) {
            // Rows are stored bottom row first.
            const int64_t dx = x - cx;
            const int64_t dy = (h - 1 - y) - cy;
            const int64_t nx = cx * 1024 + cosine * dx - sine * dy;
            const int64_t ny = cy * 1024 + sine * dx + cosine * dy;
            if (nx < 0 || nx > int64_t{w - 1} * 1024 || ny < 0 || ny > int64_t{h - 1} * 1024)
                return false;
        }
    }
    return true;
}

TrimFrame TrimSession::FittedInsideTurn(const TrimFrame& f) const {
    if (!rotated.HoldsPicture() || angle == 0) return f;
    const auto fits = [this](const TrimFrame& g) {
        for (const PicturePoint& corner : g.corners) {
            if (!InBand(corner)) return false;
        }
        return InsideTurn(g);
    };
    if (fits(f)) return f;
    const int width = f.Right() - f.Left();
    const int height = f.Bottom() - f.Top();
    const double middleX = viewWidth / 2.0;
    const double middleY = viewHeight / 2.0;
    const auto scaledAtMiddle = [&](double s) {
        return FrameAround(middleX, middleY, static_cast<int>(width * s),
                           static_cast<int>(height * s));
    };
    // The largest frame of these proportions lies in the middle of the turned picture.
    double scale = 1;
    if (!fits(scaledAtMiddle(1))) {
        double low = 0;
        double high = 1;
        for (int i = 0; i < kHalvings; ++i) {
            const double mid = (low + high) / 2;
            (fits(scaledAtMiddle(mid)) ? low : high) = mid;
        }
        scale = low;
    }
    const int fittedWidth = static_cast<int>(width * scale);
    const int fittedHeight = static_cast<int>(height * scale);
    // The centres where the frame fits form a convex area around the middle: the first
    // point of it on the way from the frame's own centre to the middle.
    const auto movedBy = [&](double t) {
        return FrameAround(CentreX(f) + t * (middleX - CentreX(f)),
                           CentreY(f) + t * (middleY - CentreY(f)), fittedWidth, fittedHeight);
    };
    double low = 0;
    double high = 1;
    for (int i = 0; i < kHalvings; ++i) {
        const double mid = (low + high) / 2;
        (fits(movedBy(mid)) ? high : low) = mid;
    }
    return fits(movedBy(high)) ? movedBy(high) : scaledAtMiddle(scale);
}

TrimFrame TrimSession::TowardsInsideTurn(const TrimFrame& from, const TrimFrame& to) const {
    if (InsideTurn(to)) return to;
    const auto at = [&](double t) {
        TrimFrame g;
        g.Set(Between(from.Left(), to.Left(), t), Between(from.Top(), to.Top(), t),
              Between(from.Right(), to.Right(), t), Between(from.Bottom(), to.Bottom(), t));
        return g;
    };
    double low = 0;
    double high = 1;
    for (int i = 0; i < kHalvings; ++i) {
        const double mid = (low + high) / 2;
        (InsideTurn(at(mid)) ? low : high) = mid;
    }
    return InsideTurn(at(low)) ? at(low) : from;
}
