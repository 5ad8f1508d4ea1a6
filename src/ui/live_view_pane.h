#pragma once

#include <QWidget>

#include "workspace/workspace.h"

class QLabel;
class QPushButton;

// A tool window with the camera's live view: the newest frame with the current slot's crop
// frame drawn over it, the slot's number and size beside it, and a button that starts and
// stops it. Hiding the window stops the live view.
class LiveViewPane : public QWidget {
    Q_OBJECT
  public:
    LiveViewPane(Workspace& workspace, QWidget* parent);

    // Starts the live view when it stands still, stops it when it runs.
    void StartOrStop();
    QPushButton* Button() const { return button_; }
    QLabel* SlotText() const { return slotText_; }

  public slots:
    // A new frame, or another current slot: the pane shows them.
    void Refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QRect FrameArea() const;

    Workspace& workspace_;
    QPushButton* button_;
    QLabel* slotText_;
    QLabel* note_;
};
