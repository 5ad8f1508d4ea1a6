/*
 * Forks, and carries the action's bool back to the parent as the child's exit status, 1 for true.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "support/time_limit.h"

bool RunWithinSeconds(unsigned seconds, const std::function<bool()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        // The alarm's default action ends the child.
        alarm(seconds);
        _exit(action() ? 1 : 0);
    }
    int status = -1;
    // A child ended by the alarm's signal did not exit by itself, so WIFEXITED is false.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}
