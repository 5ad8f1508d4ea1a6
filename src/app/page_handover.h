#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class Prompter;
class QLocalServer;

// The socket through which a second window hands its page to the window that owns the home:
// in a folder of the user's own (XDG_RUNTIME_DIR, else a 0700 folder in the temporary folder),
// named after the home. Empty when no such folder can be had.
std::string HandoverSocketPath(const std::string& home);

// Listens on the home's socket for as long as it lives and passes every page handed over by
// a process of the same user to `receive`. Only the holder of the home's lock makes one.
class PageHandoverServer : public QObject {
  public:
    PageHandoverServer(const std::string& home, std::function<void(const std::string&)> receive,
                       QObject* parent = nullptr);

    bool Listening() const;

  private:
    void Accept();

    QLocalServer* server_ = nullptr;
    std::function<void(const std::string&)> receive_;
};

// Hands `page` (a full path) to the window that owns `home`; false when none took it.
bool HandPageOver(const std::string& home, const std::string& page);

// A window started on a home that another window owns: hands its page over, says so and
// returns the exit status (0 when the page was handed over).
int GiveWayToRunningWindow(const std::string& home, const std::optional<std::string>& page,
                           Prompter& prompter);
