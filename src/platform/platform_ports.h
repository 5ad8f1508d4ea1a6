#pragma once

#include "platform/linux_shell.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_prompter.h"
#include "platform/qt_recent_pages.h"
#include "platform/qt_text_painter.h"
#include "workspace/workspace.h"

class QWidget;

// The Qt and system objects that answer the engine's ports, owned together for the
// lifetime of the main window.
class PlatformPorts {
  public:
    explicit PlatformPorts(QWidget* owner);
    PlatformPorts(const PlatformPorts&) = delete;
    PlatformPorts& operator=(const PlatformPorts&) = delete;

    // The ports for the workspace; `prompter` replaces the message boxes when given (tests).
    Ports Get(Prompter* prompter = nullptr);
    QtDialogs& Dialogs() { return dialogs_; }

  private:
    QtPrompter prompter_;
    LinuxShell shell_;
    QtTextPainter textPainter_;
    QtRecentPages recentPages_;
    QtDialogs dialogs_;
};
