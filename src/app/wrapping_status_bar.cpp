/*
 * Draws the status bar's message itself, wrapped, and makes the bar tall enough for it. A new
 * message, or a resize that leaves the bar too low, calls updateGeometry; the layout then asks for
 * the size hints again. These measure the text with the same rectangle and flags as painting does,
 * so the two must change together.
 */
#include "app/wrapping_status_bar.h"

#include <QPainter>
#include <algorithm>

namespace {

// QStatusBar's own margins around its message.
constexpr int kLeftMargin = 6;
constexpr int kRightMargin = 12;
constexpr int kIndicatorGap = 2;
constexpr int kVerticalMargin = 2;

// A path has no spaces to break at: lines break anywhere.
constexpr int kTextFlags = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWrapAnywhere;

}  // namespace

WrappingStatusBar::WrappingStatusBar(QWidget* parent) : QStatusBar(parent) {
    connect(this, &QStatusBar::messageChanged, this, [this] {
        updateGeometry();
        update();
    });
}

QRect WrappingStatusBar::MessageRect() const {
    int right = width() - kRightMargin;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The indicators sit at the right, after the message's stretch.
        if (child->isVisible() && child->x() > width() / 2) {
            // In a bar 400 wide with an indicator at x 300, right becomes min(388, 298) = 298,
            // which leaves the message 292 pixels from x 6.
            right = std::min(right, child->x() - kIndicatorGap);
        }
    }
    return {kLeftMargin, 0, std::max(0, right - kLeftMargin), height()};
}

int WrappingStatusBar::MessageHeight() const {
    if (currentMessage().isEmpty()) return 0;
    const QRect room = MessageRect();
    // Only the width limits the text here: the result may be taller than the zero height passed
    // in, and that height is what is wanted.
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, room.width(), 0), kTextFlags, currentMessage());
    return needed.height() + 2 * kVerticalMargin;
}

QSize WrappingStatusBar::sizeHint() const {
    const QSize hint = QStatusBar::sizeHint();
    return {hint.width(), std::max(hint.height(), MessageHeight())};
}

QSize WrappingStatusBar::minimumSizeHint() const {
    const QSize hint = QStatusBar::minimumSizeHint();
    return {hint.width(), std::max(hint.height(), MessageHeight())};
}

void WrappingStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    // A narrower bar may need another line.
    if (MessageHeight() > height()) updateGeometry();
}

void WrappingStatusBar::paintEvent(QPaintEvent* event) {
    if (currentMessage().isEmpty()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    painter.drawText(MessageRect(), kTextFlags, currentMessage());
}
