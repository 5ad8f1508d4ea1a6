#pragma once

#include <ctime>

// The current calendar time.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::time_t Now() const = 0;
};
