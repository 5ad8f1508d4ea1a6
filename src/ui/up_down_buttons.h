#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons without a buddy field: reports each step (+1 up, -1 down), from a
// click, a held button or the arrow keys, and leaves the value to its owner.
class UpDownButtons : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownButtons(QWidget* parent);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }

  signals:
    void stepped(int step);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};
