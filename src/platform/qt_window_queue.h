#pragma once

#include <QObject>

#include "ports/pumped_window_queue.h"
#include "ports/window_queue.h"

// Posted work runs on the window's thread from the event loop (and from the nested loop of
// an open box or dialog), never inside the call that posted it. The work itself waits in a
// queue of ours; Qt only carries a call by name that runs what waits, so that nothing made
// on the posting thread is read on the window's thread except through that queue's lock.
class QtWindowQueue : public QObject, public WindowQueue {
    Q_OBJECT
  public:
    void Post(std::function<void()> work) override;

  private:
    Q_INVOKABLE void RunPosted();

    PumpedWindowQueue posted_;
};
