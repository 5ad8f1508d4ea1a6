#pragma once

#include <QObject>

#include "ports/window_queue.h"

// Posted work as queued calls on the window's thread: it runs from the event loop (and from
// the nested loop of an open box or dialog), never inside the call that posted it.
class QtWindowQueue : public WindowQueue {
  public:
    void Post(std::function<void()> work) override;

  private:
    // Lives on the window's thread; work still queued when it goes is dropped with it.
    QObject receiver_;
};
