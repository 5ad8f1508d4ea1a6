#pragma once

class QWidget;

// The names of the remembered windows.
inline constexpr char kMainWindowPlace[] = "MainWindow";
inline constexpr char kControllerPlace[] = "Controller";

// The positions and sizes the user gave the program's windows, kept by window name in a group
// of their own in the user's settings.
void RememberPlace(const QWidget& window, const char* name);

// Puts `window` where it was when remembered, kept on a screen; false when nothing was.
bool RestorePlace(QWidget& window, const char* name);
