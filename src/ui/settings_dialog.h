#pragma once

#include <QDialog>

#include "platform/widget_controls.h"

class Workspace;

// The settings dialog: camera (with the gphoto2 camera and the watch folder), capture folder,
// default size, JPEG quality and browser mode.
// Its controls forward to the workspace, which fills them and applies them on OK.
class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(Workspace& workspace, QWidget* parent);
    WidgetControls& Controls() { return controls_; }

  public slots:
    // Applies every change; the dialog closes even when a setting was refused.
    void accept() override;

  private:
    void Place(int id, QWidget* control, int x, int y, int width, int height);

    Workspace& workspace_;
    WidgetControls controls_;
};
