#pragma once

#include <span>

// The texts are the Japanese originals, translated where they are shown (context "MainWindow").

// One item of a menu; id 0 is a separator.
struct MenuItem {
    int id;
    const char* text;
};

struct MenuPopup {
    const char* title;
    std::span<const MenuItem> items;
};

// The status-bar prompt of a command and its tool tip.
struct CommandPrompt {
    int id;
    const char* prompt;
    const char* tip;
};

struct Accelerator {
    const char* keys;
    int id;
};

// One tool bar button: its command and its picture in the tool bar strip; id 0 is a separator.
struct ToolBarButton {
    int id;
    int picture;
};

std::span<const MenuPopup> MainMenu();
// Null for a command without a prompt.
const CommandPrompt* FindPrompt(int id);
std::span<const Accelerator> Accelerators();
std::span<const ToolBarButton> ToolBarButtons();
