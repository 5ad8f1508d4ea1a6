#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser_program.h"
#include "ports/shell.h"

// The browser as a child process of the program, started from an argument vector (never
// through a command interpreter) and asked to quit with SIGTERM.
class LinuxShell : public Shell {
  public:
    LinuxShell() = default;
    // Browsers still running are left running; those that exited are reaped.
    ~LinuxShell() override;
    LinuxShell(const LinuxShell&) = delete;
    LinuxShell& operator=(const LinuxShell&) = delete;

    std::string FindHtmlProgram(std::string_view configured) override;
    bool StartBrowser(const std::string& program, const std::string& document,
                      const std::string& profileFolder) override;
    void CloseBrowser() override;
    bool BrowserRecorded() const override { return browser_ != 0; }
    bool BrowserRunning() override;
    // Chromium and Firefox run the page's script from file: addresses.
    bool FollowsPage(const std::string& program) const override;
    bool InternetExplorerRunning() const override { return false; }
    bool OpenDocument(const std::string& target) override;

    // `place` tells where a browser about to start goes (none: where it likes); `started`
    // runs after each start.
    void PlaceBrowserBy(std::function<std::optional<BrowserPlace>()> place,
                        std::function<void()> started);

  private:
    void ReapForgotten();

    // The command found last: its program is the one the engine starts.
    BrowserCommand command_;
    std::function<std::optional<BrowserPlace>()> place_;
    std::function<void()> started_;
    pid_t browser_ = 0;
    // Browsers that outlived their close; reaped once they exit so they leave no zombie.
    std::vector<pid_t> forgotten_;
};
