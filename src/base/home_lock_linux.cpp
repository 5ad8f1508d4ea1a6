#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_system.h"
#include "base/home_lock.h"

namespace {

constexpr const char* kLockFileName = "vextrona.lock";

}  // namespace

HomeLock::HomeLock(const std::string& home) {
    // A lock needs a descriptor of its own, which a buffered file does not give. Not
    // following a link and not waiting for a writer keep a planted link or pipe harmless.
    const std::string path = JoinPath(home, kLockFileName);
    descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor_ < 0) return;
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor_);
        descriptor_ = -1;
        return;
    }
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) state_ = State::HeldElsewhere;
    close(descriptor_);
    descriptor_ = -1;
}

HomeLock::~HomeLock() {
    if (descriptor_ >= 0) close(descriptor_);
}
