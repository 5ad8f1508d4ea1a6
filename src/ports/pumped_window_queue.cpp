/*
 * Holds posted work in a deque guarded by one mutex; the thread that calls RunPending takes the
 * pieces out in posting order and runs them itself.
 */
#include "ports/pumped_window_queue.h"

#include <chrono>

void PumpedWindowQueue::Post(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    posted_.notify_all();
}

int PumpedWindowQueue::RunPending() {
    int ran = 0;
    for (;;) {
        std::function<void()> next;
        {
            const std::lock_guard lock(mutex_);
            if (work_.empty()) return ran;
            next = std::move(work_.front());
            work_.pop_front();
        }
        // Runs with the mutex released: the piece may call Post or RunPending, and both lock it
        // again.
        next();
        ++ran;
    }
}

size_t PumpedWindowQueue::Waiting() {
    const std::lock_guard lock(mutex_);
    return work_.size();
}

bool PumpedWindowQueue::WaitForWork(int milliseconds) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [this] { return !work_.empty(); });
}
