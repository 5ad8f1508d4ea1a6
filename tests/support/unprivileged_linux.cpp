/*
 * Forks, gives up root in the child, and returns the action's bool through the exit status, 1 for
 * true.
 */
#include <sys/wait.h>
#include <unistd.h>

#include "support/unprivileged.h"

bool RunUnprivileged(const std::function<bool()>& action) {
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    if (child == 0) {
        // Status 2 is neither answer, so a failed setuid reads as false.
        if (geteuid() == 0 && setuid(kNobody) != 0) _exit(2);
        _exit(action() ? 1 : 0);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}
