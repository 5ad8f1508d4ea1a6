#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;
class WidgetControls;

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

// The frame around a window's client area. Until the window manager has framed a window that
// is not shown yet, the frame of its parent window stands for it.
QMargins FrameMargins(const QWidget& window);

// Moves a window up and to the left as far as needed for its frame to lie inside the available
// area of its screen, never past that area's top-left corner.
void KeepOnScreen(QWidget& window);

// The id under which a control is not registered: one the engine never addresses (a label).
inline constexpr int kNoControlId = 0;

// Puts `control` at (x, y) in dialog units of `font`, sized width x height (0 x 0 keeps its own
// size), and registers it in `controls` under `id`.
void PlaceControl(WidgetControls& controls, const QFont& font, int id, QWidget* control, int x,
                  int y, int width, int height);
