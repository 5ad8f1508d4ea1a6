#pragma once

#include "ports/sleeper.h"

// Returns at once and adds up the time it was asked to sleep.
class FakeSleeper : public Sleeper {
  public:
    void Sleep(int milliseconds) override {
        ++sleeps;
        total += milliseconds;
    }

    int sleeps = 0;
    long total = 0;
};
