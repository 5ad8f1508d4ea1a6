#pragma once

#include <QDialog>
#include <QPoint>

#include "ports/retouch_window.h"

class QSlider;
class QSpinBox;
class Workspace;

// The brightness and contrast dialog: two sliders whose notifications go to the workspace,
// which shows the preview in the main window's view.
class RetouchDialog : public QDialog, public RetouchWindow {
    Q_OBJECT
  public:
    // `clientOrigin` is the global position of the main window's client area.
    RetouchDialog(Workspace& workspace, QPoint clientOrigin, QWidget* parent);

    int SliderPosition(int sliderId) const override;
    void SetSlider(int sliderId, int minimum, int maximum, int position) override;
    QSlider* Slider(int sliderId) const;
    // The number beside a slider: the value the preview uses, which can also be typed.
    QSpinBox* Number(int sliderId) const;

  public slots:
    void accept() override;
    void reject() override;

  private:
    void Connect(QSlider* slider, int sliderId);
    // A slider notification, after which both numbers show the values the preview uses.
    void Scroll(int code, int sliderId, int position);
    void ShowValues();

    Workspace& workspace_;
    QSlider* brightness_;
    QSlider* contrast_;
    QSpinBox* brightnessNumber_;
    QSpinBox* contrastNumber_;
    // Set while the numbers are written by the program, not typed.
    bool showingValues_ = false;
};
