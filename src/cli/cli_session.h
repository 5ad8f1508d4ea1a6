#pragma once

#include <string>

class Workspace;

// Loads `page` for one command without a browser. The page recorded as the previous one
// continues its recorded session, so that commands in separate calls share capture files;
// any other page starts a new session and is recorded.
bool OpenCommandPage(Workspace& ws, const std::string& page);

// Makes slot `number` (1-based) current; false when the page has no such slot.
bool SelectSlot(Workspace& ws, int number);
