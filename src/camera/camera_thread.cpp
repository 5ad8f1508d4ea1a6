#include "camera/camera_thread.h"

CameraThread::CameraThread() : thread_([this] { Loop(); }) {}

CameraThread::~CameraThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CameraThread::Run(std::function<void()> work) {
    {
        const std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    changed_.notify_all();
}

void CameraThread::RunAndWait(std::function<void()> work) {
    bool done = false;
    Run([this, &work, &done] {
        work();
        const std::lock_guard lock(mutex_);
        done = true;
    });
    // Until the thread is idle again, so that Busy is false when this returns.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this, &done] { return done && !running_; });
}

bool CameraThread::Busy() const {
    const std::lock_guard lock(mutex_);
    return running_ || !work_.empty();
}

void CameraThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) return;
        std::function<void()> next = std::move(work_.front());
        work_.pop_front();
        running_ = true;
        lock.unlock();
        next();
        // The work's own captures go before Busy says it is done.
        next = nullptr;
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}
