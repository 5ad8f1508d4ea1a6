#pragma once

#include <functional>

// Work that another thread hands to the window's thread, where it runs later, in the order
// it was posted, between the window's own events.
class WindowQueue {
  public:
    virtual ~WindowQueue() = default;
    // Callable from any thread; never runs `work` at once.
    virtual void Post(std::function<void()> work) = 0;
};
