#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The one thread that owns a camera library's handle for its life: the camera libraries are
// not safe to call from two threads. Work runs there one piece at a time, in the order given.
class CameraThread {
  public:
    CameraThread();
    // Runs the work still queued (closing the camera among it), then ends the thread.
    ~CameraThread();
    CameraThread(const CameraThread&) = delete;
    CameraThread& operator=(const CameraThread&) = delete;

    void Run(std::function<void()> work);
    // Runs `work` there and waits for it: for opening, whose answer the flow needs at once.
    void RunAndWait(std::function<void()> work);
    // Whether work is queued or running.
    bool Busy() const;

  private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> work_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
