#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>

class QWidget;

// Converts dialog-template units into pixels with the base units of a dialog font:
// x * baseX / 4, y * baseY / 8.
class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);
    int X(int units) const { return units * baseX_ / 4; }
    int Y(int units) const { return units * baseY_ / 8; }
    QPoint Point(int x, int y) const { return {X(x), Y(y)}; }
    QRect Rect(int x, int y, int width, int height) const {
        return {X(x), Y(y), X(width), Y(height)};
    }

  private:
    int baseX_;
    int baseY_;
};

// The font of the program's dialogs.
QFont DialogFont();

// The global position of a main window's client area: below its menu bar.
QPoint ClientOrigin(const QWidget* window);
