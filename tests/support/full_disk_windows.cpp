#include "support/full_disk.h"

// Windows has no limit on a process's file sizes that would stand in for a full disk.
bool RunOnFullDisk(uint64_t, const std::function<bool()>&) {
    return false;
}
