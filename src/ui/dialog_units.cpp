/*
 * Turns dialog-template units into pixels and places controls and windows with them. DialogUnits
 * measures a font once, and PlaceControl uses it to position a control and register it by id. The
 * remaining functions work in screen pixels: they find the client area and frame of a window and
 * move it back onto its screen.
 */
#include "ui/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <algorithm>

#include "platform/widget_controls.h"

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, as the dialog manager measures it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding 1 rounds to the nearest pixel: 312 pixels for the 52 letters give 12,
    // then 13 / 2 = 6, while 338 give 13, then 14 / 2 = 7.
    baseX_ = (letters / 26 + 1) / 2;
    baseY_ = metrics.height();
}

QFont DialogFont() {
    QFont font = QApplication::font();
    font.setPointSize(8);
    return font;
}

QPoint ClientOrigin(const QWidget* window) {
    int top = 0;
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (const QWidget* menu = main->menuWidget()) top = menu->height();
    }
    return window->mapToGlobal(QPoint(0, top));
}

QMargins FrameMargins(const QWidget& window) {
    const QWidget* framed = &window;
    // Equal rectangles mean no frame is known yet. Without a parent to borrow from, the margins
    // come out as zero.
    if (window.frameGeometry() == window.geometry() && window.parentWidget() != nullptr) {
        framed = window.parentWidget()->window();
    }
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // A window's position is that of its frame.
    const QRect frame(window.pos(), window.size().grownBy(FrameMargins(window)));
    // The inner min only pulls back an overhang on the right; the outer max then protects the left
    // edge. With an area of 0 to 799, a frame at 700 to 899 gets max(-100, -700) = -100, but one
    // at 100 to 999 gets max(-200, -100) = -100 and stops at the left edge, still overhanging. The
    // vertical shift works the same way.
    const int dx = std::max(std::min(0, area.right() - frame.right()), area.left() - frame.left());
    const int dy = std::max(std::min(0, area.bottom() - frame.bottom()), area.top() - frame.top());
    if (dx != 0 || dy != 0) window.move(window.pos() + QPoint(dx, dy));
}

void PlaceControl(WidgetControls& controls, const QFont& font, int id, QWidget* control, int x,
                  int y, int width, int height) {
    const DialogUnits units(font);
    // Only the width is tested, so a zero width keeps the control's own size whatever the height.
    if (width == 0) {
        control->move(units.Point(x, y));
    } else {
        control->setGeometry(units.Rect(x, y, width, height));
    }
    if (id != kNoControlId) controls.Add(id, control);
}
