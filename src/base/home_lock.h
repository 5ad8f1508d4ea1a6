#pragma once

#include <string>

// One running window's claim on a home folder: an advisory lock on a file in the home, held
// for as long as the object lives. The kernel drops it when the process ends, however it
// ends, so a crash never leaves a stale claim behind.
class HomeLock {
  public:
    enum class State {
        Held,
        // Another window (another process, or another claim in this one) holds the home.
        HeldElsewhere,
        // The lock file cannot be made or locked (a read-only home): nobody can hold it.
        Unavailable,
    };

    explicit HomeLock(const std::string& home);
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

    State GetState() const { return state_; }

  private:
    int descriptor_ = -1;
    State state_ = State::Unavailable;
};
