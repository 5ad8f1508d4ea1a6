#pragma once

class Clock;
class Dialogs;
class Prompter;
class RecentPages;
class Shell;
class Sleeper;
class TextPainter;
class WindowQueue;

// What the engine needs from the outside world.
struct Ports {
    Prompter* prompter = nullptr;
    // Without a shell no browser is started (tests of other areas).
    Shell* shell = nullptr;
    // Without a painter placeholders carry no text.
    TextPainter* textPainter = nullptr;
    RecentPages* recentPages = nullptr;
    Dialogs* dialogs = nullptr;
    // Without a clock the system's time is used.
    const Clock* clock = nullptr;
    // Without a sleeper the waits of the camera drivers sleep the thread.
    Sleeper* sleeper = nullptr;
    // Where the camera threads send their results; without it no camera of its own thread
    // opens.
    WindowQueue* windowQueue = nullptr;
};
