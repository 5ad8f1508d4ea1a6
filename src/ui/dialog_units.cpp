#include "ui/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include "platform/widget_controls.h"

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width of the 52 Latin letters, rounded, as the dialog manager measures it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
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

void PlaceControl(WidgetControls& controls, const QFont& font, int id, QWidget* control, int x,
                  int y, int width, int height) {
    const DialogUnits units(font);
    if (width == 0) {
        control->move(units.Point(x, y));
    } else {
        control->setGeometry(units.Rect(x, y, width, height));
    }
    if (id != kNoControlId) controls.Add(id, control);
}
