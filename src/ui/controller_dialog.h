#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>

#include "platform/widget_controls.h"

class Workspace;

// The image controller: a tool window whose controls forward every event to the workspace.
class ControllerDialog : public QDialog {
    Q_OBJECT
  public:
    // `clientOrigin` is the global position of the main window's client area; `capture` runs
    // the Capture command.
    ControllerDialog(Workspace& workspace, std::function<void()> capture, QPoint clientOrigin,
                     QWidget* parent);
    WidgetControls& Controls() { return controls_; }

  public slots:
    // Escape leaves the controller open; only the View menu hides it.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Place(int id, QWidget* control, int x, int y, int width, int height);

    Workspace& workspace_;
    WidgetControls controls_;
};
