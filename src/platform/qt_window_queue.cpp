/*
 * Work is queued before the call that runs it, so RunPosted finds it.
 */
#include "platform/qt_window_queue.h"

void QtWindowQueue::Post(std::function<void()> work) {
    posted_.Post(std::move(work));
    QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void QtWindowQueue::RunPosted() {
    posted_.RunPending();
}
