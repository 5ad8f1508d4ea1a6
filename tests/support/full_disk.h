#pragma once

#include <cstdint>
#include <functional>

// Runs `action` in a child process whose files may grow to `limit` bytes, as on a full disk
// (writes past it fail instead of raising a signal); its result, false when the child did
// not finish. Programs the child starts inherit the limit. Linux only: false elsewhere.
bool RunOnFullDisk(uint64_t limit, const std::function<bool()>& action);
