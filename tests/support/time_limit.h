#pragma once

#include <functional>

// Runs `action` in a child process that is ended after `seconds`, so that a wait that never
// ends fails the test instead of holding the suite; the action's result, false when the
// child did not finish in time.
bool RunWithinSeconds(unsigned seconds, const std::function<bool()>& action);
