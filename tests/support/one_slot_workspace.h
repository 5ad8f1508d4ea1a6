#pragma once

#include <memory>

class Prompter;
class TempFolder;
class Workspace;

// A workspace on one slot, `site`'s slot1.bmp, holding a 300 x 200 picture whose capture file
// holds the same picture, with no browser: what the editing dialogs open on. Null when a
// file could not be written.
std::unique_ptr<Workspace> OneSlotWorkspace(Prompter& prompter, const TempFolder& site);
