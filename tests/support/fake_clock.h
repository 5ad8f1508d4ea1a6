/*
 * A clock that stands still until a test sets it.
 */
#pragma once

#include "ports/clock.h"

class FakeClock : public Clock {
  public:
    std::time_t Now() const override { return now; }

    std::time_t now = 1331806530;  // 15 March 2012, 10:15:30 UTC
};
