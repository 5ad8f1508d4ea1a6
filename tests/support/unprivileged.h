#pragma once

#include <functional>

// Runs `action` in a child process that has given up root rights (root ignores folder
// permissions) and returns its result; false when the child could not run it.
bool RunUnprivileged(const std::function<bool()>& action);
