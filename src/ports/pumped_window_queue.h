#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "ports/window_queue.h"

// A window queue that its owner drains in a loop of its own (the command-line tool, tests).
class PumpedWindowQueue : public WindowQueue {
  public:
    void Post(std::function<void()> work) override;
    // Runs what is waiting, one piece at a time, until nothing is left (a piece may post
    // more, or pump again from inside a box); how many pieces ran.
    int RunPending();
    // Waits at most `milliseconds` for work to be posted; whether some is waiting.
    bool WaitForWork(int milliseconds);
    // How many pieces of work wait to be run.
    size_t Waiting();

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> work_;
};
