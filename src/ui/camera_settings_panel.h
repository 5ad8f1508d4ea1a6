#pragma once

#include <QWidget>

#include "workspace/workspace.h"

class QFormLayout;
class QLabel;

// A tool window with the settings the ready camera offers, each under the camera's own
// label: a list for a choice, a number field for a range, a check box for a toggle. A change
// goes to the camera at once; what the camera reports back (its value, also after a refusal)
// replaces what the panel shows.
class CameraSettingsPanel : public QWidget {
    Q_OBJECT
  public:
    CameraSettingsPanel(Workspace& workspace, QWidget* parent);

    // The control of setting `name`, or null.
    QWidget* Control(const QString& name) const;

  public slots:
    // The workspace's camera settings changed: the panel shows them as they are now.
    void Refresh();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AddRow(const CameraSetting& setting);
    void Change(const std::string& name, const std::string& value);

    Workspace& workspace_;
    QFormLayout* form_;
    QLabel* empty_;
};
