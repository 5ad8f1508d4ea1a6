/*
 * Computes window positions from rectangles alone and moves nothing itself. QRect's right() and
 * bottom() name the last pixel inside, so + 1 and - 1 step to the pixel just outside an edge.
 */
#include "ui/window_layout.h"

#include <algorithm>

namespace {

// Smaller than this, a page is of no use to look at.
constexpr QSize kSmallestBrowser(320, 240);

// `frame` moved as little as needed to lie inside `area`, never past its top-left corner.
QPoint Inside(const QRect& area, QPoint place, QSize frame) {
    // The max comes last, so a frame larger than the area keeps its left edge: for an area from 0
    // to 99 and a width of 120, min gives at most -20 and max gives 0.
    return {std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height()))};
}

}  // namespace

QPoint FirstMainWindowPlace(const QRect& area) {
    return area.topLeft();
}

QPoint FirstControllerPlace(const QRect& area, const QRect& mainFrame, QSize controllerFrame) {
    const QPoint below(mainFrame.left(), mainFrame.bottom() + 1);
    if (below.y() + controllerFrame.height() <= area.bottom() + 1) {
        return Inside(area, below, controllerFrame);
    }
    return Inside(area, QPoint(mainFrame.right() + 1, mainFrame.top()), controllerFrame);
}

std::optional<QRect> BrowserFrame(const QRect& area, const QRect& mainFrame,
                                  const QRect& controllerFrame) {
    const QRect right(QPoint(mainFrame.right() + 1, area.top()), area.bottomRight());
    const QRect left(area.topLeft(), QPoint(mainFrame.left() - 1, area.bottom()));
    // A tie goes to the right. The intersection trims a strip that reaches past the area when the
    // main window lies partly outside it.
    QRect strip = (right.width() >= left.width() ? right : left).intersected(area);
    if (controllerFrame.intersects(strip)) {
        const QRect above(strip.topLeft(), QPoint(strip.right(), controllerFrame.top() - 1));
        const QRect under(QPoint(strip.left(), controllerFrame.bottom() + 1), strip.bottomRight());
        strip = above.height() >= under.height() ? above : under;
    }
    if (strip.width() < kSmallestBrowser.width() || strip.height() < kSmallestBrowser.height()) {
        return std::nullopt;
    }
    return strip;
}
