/*
 * Names the hand-over socket inside a folder that only this user can enter, and asks the kernel
 * which user is at the other end of a connection. XDG_RUNTIME_DIR is tried first, then a folder of
 * the user's own among the temporary files; with neither there is no name.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "app/handover_channel.h"
#include "base/file_system.h"

namespace {

// A folder that only this user can enter: a folder, no link, ours, closed to everyone else.
bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<std::string> PrivateFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        return std::string(runtime);
    }
    const std::string folder =
        JoinPath(SystemTempFolder(), "vextrona-" + std::to_string(geteuid()));
    // The result is not tested, as the folder may stand from an earlier run; the check below
    // decides either way.
    mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) return folder;
    return std::nullopt;
}

}  // namespace

std::string HandoverChannelName(const std::string& homeKey) {
    const std::optional<std::string> folder = PrivateFolder();
    if (!folder) return {};
    return JoinPath(*folder, "vextrona-" + homeKey + ".socket");
}

bool FromThisUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}
