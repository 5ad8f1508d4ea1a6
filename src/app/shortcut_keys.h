#pragma once

#include <functional>
#include <span>

class QWidget;

// A key that desktop and tethering programs offer, beside the accelerator table.
struct ShortcutKey {
    const char* keys;
    int id;
    // A key without a modifier, which a text field or a check box that has the focus takes
    // for itself.
    bool plain;
};

std::span<const ShortcutKey> ShortcutKeys();

// Makes the keys run their commands through `runCommand` in every window of the program
// that no modal dialog blocks. `window` owns them.
void InstallShortcutKeys(QWidget* window, const std::function<void(int)>& runCommand);
