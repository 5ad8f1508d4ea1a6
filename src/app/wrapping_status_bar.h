#pragma once

#include <QStatusBar>

// A status bar whose message wraps onto as many lines as it needs, the bar growing with it,
// so that a long message (a folder's whole path) is never cut.
class WrappingStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    explicit WrappingStatusBar(QWidget* parent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Where the message goes: from the left margin to the first indicator, as in QStatusBar.
    QRect MessageRect() const;
    // The height the current message needs at the bar's width; 0 without one.
    int MessageHeight() const;
};
