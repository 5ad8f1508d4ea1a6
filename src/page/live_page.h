#pragma once

#include <string>
#include <string_view>
#include <vector>

// Browsers no longer reload a page for its refresh line once they have followed it, so the
// working page carries a script of its own: it reads a small state file beside the page
// (a script the program rewrites whole at every change) and, when the change number there
// moves on, loads the pictures of the changed slot again under a new query and comes to rest
// on the slot's anchor; only a page loaded anew reloads the page. The browser stays open,
// keeps its zoom and never takes the keyboard focus; nothing listens on any port, and pages
// opened from file: addresses may load scripts from file: addresses.

// The state file beside the working page at `workingPagePath`.
std::string LiveStatePath(std::string_view workingPagePath);

// The lines that follow the refresh line of the working page: the script that watches the
// state file at `stateUrl` and knows the file URLs of each slot's pictures (`slotUrls`, slot
// 1 first) as the page writes them, then the state file itself, read while the page is
// parsed so that a change made after that moment, and only such a change, takes effect.
// `pageVersion` tells this working page from the ones of other pages.
std::string LivePageLines(std::string_view stateUrl, long long pageVersion,
                          const std::vector<std::vector<std::string>>& slotUrls);

// The content of the state file: change number `change`, resting on the anchor of slot
// `slot` (1-based; 0 names no slot, as the refresh line does before any change, and renews
// the pictures of every slot), for the working page of version `pageVersion`: a browser
// showing another version loads the page again.
std::string LiveStateText(long long change, int slot, long long pageVersion);

// Replaces the state file whole, so that the browser never reads half of it.
bool WriteLiveState(const std::string& path, long long change, int slot, long long pageVersion);

// The version of the page at `path` that holds `bytes`.
long long PageVersion(std::string_view path, std::string_view bytes);
