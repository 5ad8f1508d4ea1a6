#pragma once

// Marks a driver's tick as running until the scope ends. A message box shown during a tick
// runs the window's loop, which brings the next tick; that one must return at once.
class ReentryGuard {
  public:
    explicit ReentryGuard(bool& running) : running_(running) { running_ = true; }
    ~ReentryGuard() { running_ = false; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

  private:
    bool& running_;
};
