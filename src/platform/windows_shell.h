#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser_program.h"
#include "ports/shell.h"

// The browser as a process of its own, started from an argument vector that is quoted for
// the program's command line (never through a command interpreter) and asked to quit by
// closing its windows.
class WindowsShell : public Shell {
  public:
    WindowsShell() = default;
    // Browsers still running are left running.
    ~WindowsShell() override;
    WindowsShell(const WindowsShell&) = delete;
    WindowsShell& operator=(const WindowsShell&) = delete;

    std::string FindHtmlProgram(std::string_view configured) override;
    bool StartBrowser(const std::string& program, const std::string& document,
                      const std::string& profileFolder) override;
    void CloseBrowser() override;
    bool BrowserRecorded() const override { return browser_ != nullptr; }
    bool BrowserRunning() override;
    // Chromium and Firefox run the page's script from file: addresses.
    bool FollowsPage(const std::string& program) const override;
    bool InternetExplorerRunning() const override;
    bool OpenDocument(const std::string& target) override;

    // `place` tells where a browser about to start goes (none: where it likes); `started`
    // runs after each start.
    void PlaceBrowserBy(std::function<std::optional<BrowserPlace>()> place,
                        std::function<void()> started);

  private:
    void Forget();

    // The command found last: its program is the one the engine starts.
    BrowserCommand command_;
    std::function<std::optional<BrowserPlace>()> place_;
    std::function<void()> started_;
    // The process handle and id; no Windows header here, whose macros rename Qt's and our
    // functions (DrawText).
    void* browser_ = nullptr;
    unsigned long browserId_ = 0;
};

// The command line that hands `arguments` to a program whose C run time splits it again
// (CommandLineToArgvW's rules): each argument quoted, its quotes and the backslashes before
// them escaped.
std::wstring WindowsCommandLine(const std::vector<std::string>& arguments);
