#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BrowserFamily { Chromium, Firefox, Other };

// A program to open a document with, and the arguments that go before and after the
// document (a desktop entry's command line may name where the document goes).
struct BrowserCommand {
    std::string program;
    std::vector<std::string> before;
    std::vector<std::string> after;

    bool operator==(const BrowserCommand&) const = default;
};

// Where the browser's window goes on the screen, in the screen's own (device) pixels.
struct BrowserPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The browser: `configured` when set (a path, or a name looked up on PATH), else the
// desktop's default for text/html unless that is this program itself, else the first of
// chromium, firefox, google-chrome on PATH. An empty program when there is none; a
// configured program that cannot be found gives none.
BrowserCommand FindBrowserCommand(std::string_view configured);

// The family by the program's file name or, for a link, by the name of its target.
BrowserFamily FamilyOf(const std::string& program);

// The argument vector (program first) that starts `command` on `document`. A browser of a
// known family gets its own profile in `profileFolder`, so that it neither hands the page
// to a running browser nor touches the user's profile; without a folder it is started as
// the user's own. Chromium refuses to run as root without --no-sandbox. `place`, when given,
// is passed on as far as the family lets its window be placed from the command line:
// Chromium takes position and size, Firefox the size.
std::vector<std::string> BrowserArguments(const BrowserCommand& command,
                                          const std::string& document,
                                          const std::string& profileFolder, bool runningAsRoot,
                                          const std::optional<BrowserPlace>& place = std::nullopt);

// The command of the Exec line of a desktop entry's main group, read by the desktop-entry
// rules: escapes, double-quoted arguments, and field codes, of which a file or address
// code (%f %F %u %U) standing alone marks the document's place, %% is a '%' and the others
// are dropped. A command without such a code takes the document last. The program is not
// looked up; empty when there is no Exec line.
BrowserCommand DesktopEntryCommand(std::string_view desktopEntry);
