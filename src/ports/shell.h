#pragma once

#include <string>
#include <string_view>

// What the engine asks of the system to show a page in a web browser. At most one browser
// started through this port is recorded at a time.
class Shell {
  public:
    virtual ~Shell() = default;
    // The program that opens `.htm` files: `configured` when that is set and can be found,
    // else the system's choice; empty when there is none.
    virtual std::string FindHtmlProgram(std::string_view configured) = 0;
    // Starts `program` on `document` with its own profile in `profileFolder` and records the
    // process. False when it could not be started; nothing is recorded then.
    virtual bool StartBrowser(const std::string& program, const std::string& document,
                              const std::string& profileFolder) = 0;
    // Asks the recorded browser to quit, waits up to 10 x 200 ms for it to exit, then forgets
    // it; a browser still running is left running.
    virtual void CloseBrowser() = 0;
    virtual bool BrowserRecorded() const = 0;
    // Opens a document or an address with the desktop's program for it; false when there is
    // nothing to open or no program took it.
    virtual bool OpenDocument(const std::string& target) = 0;
    // Whether the recorded browser still runs; one that exited (the user closed it) is
    // forgotten.
    virtual bool BrowserRunning() = 0;
    // Whether browsers of `program` run the working page's own script, which reloads the
    // page when the program signals a change; the others are started anew instead.
    virtual bool FollowsPage(const std::string& program) const = 0;
    // Whether an Internet Explorer frame window exists; always false off Windows.
    virtual bool InternetExplorerRunning() const = 0;
};
