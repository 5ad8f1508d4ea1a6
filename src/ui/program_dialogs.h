#pragma once

#include "platform/qt_dialogs.h"

// The file choosers and the program's own modal dialogs, owned by the main window.
class ProgramDialogs : public QtDialogs {
  public:
    explicit ProgramDialogs(QWidget* parent) : QtDialogs(parent) {}

    bool RunNewPageDialog(Workspace& workspace) override;
    void RunRetouch(Workspace& workspace) override;
    void RunTrimming(Workspace& workspace) override;
    void RunSettingsDialog(Workspace& workspace) override;
};
