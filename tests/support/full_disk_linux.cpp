/*
 * Forks, lowers the file size limit in the child alone and brings the action's boolean back
 * through the exit code.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/full_disk.h"

bool RunOnFullDisk(uint64_t limit, const std::function<bool()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(2);
        // Success is 1 here, not the usual 0. _exit skips the exit handlers and stream buffers
        // copied from the parent.
        _exit(action() ? 1 : 0);
    }
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return false;
    return WEXITSTATUS(status) == 1;
}
