#pragma once

#include "platform/qt_dialogs.h"

// The file choosers and the program's own modal dialogs, owned by the main window.
class WindowDialogs : public QtDialogs {
  public:
    explicit WindowDialogs(QWidget* parent) : QtDialogs(parent) {}

    bool RunNewPageDialog(Workspace& workspace) override;
};
