#include <io.h>

#include "base/file_system.h"
#include "base/home_lock.h"
#include "base/shared_handle_windows.h"

namespace {

constexpr const char* kLockFileName = "vextrona.lock";

}  // namespace

HomeLock::HomeLock(const std::string& home) {
    descriptor_ =
        OpenSharedDescriptor(JoinPath(home, kLockFileName), GENERIC_READ | GENERIC_WRITE,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (descriptor_ < 0) return;
    if (LockDescriptor(descriptor_, false)) {
        state_ = State::Held;
        return;
    }
    if (GetLastError() == ERROR_LOCK_VIOLATION) state_ = State::HeldElsewhere;
    _close(descriptor_);
    descriptor_ = -1;
}

HomeLock::~HomeLock() {
    if (descriptor_ >= 0) _close(descriptor_);
}
