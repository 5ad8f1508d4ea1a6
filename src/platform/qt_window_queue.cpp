#include "platform/qt_window_queue.h"

void QtWindowQueue::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(&receiver_, std::move(work), Qt::QueuedConnection);
}
