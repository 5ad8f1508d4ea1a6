#pragma once

#include <string>
#include <string_view>

// Browsers no longer reload a page for its refresh line once they have followed it, so the
// working page carries a script of its own: it reads a small state file beside the page
// (a script the program rewrites whole at every change) and, when the change number there
// moves on, reloads the page in place and comes to rest on the anchor the state names. The
// browser stays open, keeps its zoom and never takes the keyboard focus; nothing listens on
// any port, and pages opened from file: addresses may load scripts from file: addresses.

// The state file beside the working page at `workingPagePath`.
std::string LiveStatePath(std::string_view workingPagePath);

// The lines that follow the refresh line of the working page: the script that watches the
// state file at `stateUrl`, then the state file itself, read while the page is parsed so that
// a change made after that moment, and only such a change, reloads the page.
std::string LivePageLines(std::string_view stateUrl);

// The content of the state file: change number `change`, resting on the anchor of slot
// `slot` (1-based; 0 names no slot, as the refresh line does before any change).
std::string LiveStateText(long long change, int slot);

// Replaces the state file whole, so that the browser never reads half of it.
bool WriteLiveState(const std::string& path, long long change, int slot);
