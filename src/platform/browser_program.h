#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BrowserFamily { Chromium, Firefox, Other };

// Where the browser's window goes on the screen, in the screen's own (device) pixels.
struct BrowserPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The browser program: `configured` when set (a path, or a name looked up on PATH), else the
// desktop's default for text/html, else the first of chromium, firefox, google-chrome on
// PATH. Empty when there is none; a configured program that cannot be found gives none.
std::string FindBrowserProgram(std::string_view configured);

// The family by the program's file name or, for a link, by the name of its target.
BrowserFamily FamilyOf(const std::string& program);

// The argument vector (program first) that starts `program` on `document` with its own
// profile in `profileFolder`, so that it neither hands the page to a running browser nor
// touches the user's profile. Chromium refuses to run as root without --no-sandbox. `place`,
// when given, is passed on as far as the family lets its window be placed from the command
// line: Chromium takes position and size, Firefox the size.
std::vector<std::string> BrowserArguments(const std::string& program, const std::string& document,
                                          const std::string& profileFolder, bool runningAsRoot,
                                          const std::optional<BrowserPlace>& place = std::nullopt);

// The program of a desktop entry's Exec line: its first word, unquoted; empty when none.
std::string DesktopEntryProgram(std::string_view desktopEntry);
