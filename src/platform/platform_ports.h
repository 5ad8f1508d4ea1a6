#pragma once

#ifdef _WIN32
#include "platform/windows_shell.h"
using SystemShell = WindowsShell;
#else
#include "platform/linux_shell.h"
using SystemShell = LinuxShell;
#endif
#include "platform/qt_prompter.h"
#include "platform/qt_recent_pages.h"
#include "platform/qt_text_painter.h"
#include "platform/qt_window_queue.h"
#include "workspace/workspace.h"

class QWidget;

// The Qt and system objects that answer the engine's ports, owned together for the
// lifetime of the main window.
class PlatformPorts {
  public:
    explicit PlatformPorts(QWidget* owner);
    PlatformPorts(const PlatformPorts&) = delete;
    PlatformPorts& operator=(const PlatformPorts&) = delete;

    // The ports for the workspace with the main window's dialogs; `prompter` replaces the
    // message boxes when given (tests).
    Ports Get(Dialogs* dialogs, Prompter* prompter = nullptr);
    SystemShell& Shell() { return shell_; }

  private:
    QtPrompter prompter_;
    SystemShell shell_;
    QtTextPainter textPainter_;
    QtRecentPages recentPages_;
    QtWindowQueue windowQueue_;
};
