#pragma once

#include <QDialog>

#include "platform/widget_controls.h"

class Workspace;

// The new-page dialog: its controls forward every event to the workspace.
class NewPageDialog : public QDialog {
    Q_OBJECT
  public:
    NewPageDialog(Workspace& workspace, QWidget* parent);
    WidgetControls& Controls() { return controls_; }
    // Fills the controls from the workspace, then runs the dialog modally.
    int Run();
    // Fills the controls from the workspace (the first half of Run, for tests).
    void Initialise();

  public slots:
    void accept() override;
    void reject() override;

  private:
    void Place(int id, QWidget* control, int x, int y, int width, int height);

    Workspace& workspace_;
    WidgetControls controls_;
};
