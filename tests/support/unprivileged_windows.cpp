#include "support/unprivileged.h"

// A Windows user's program has no rights that pass over a folder's permissions.
bool RunUnprivileged(const std::function<bool()>& action) {
    return action();
}
