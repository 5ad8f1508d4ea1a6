/*
 * Turns inotify records for one folder into a list of completed names and a flag that the folder
 * is gone. Start opens a non-blocking descriptor, Read drains what is queued on it, and Stop
 * closes it. A descriptor of -1 means nothing is watched, and Read then returns empty news.
 */
#include "camera/watched_folder_events.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uint32_t kCompleted = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

}  // namespace

FolderEvents::~FolderEvents() {
    Stop();
}

bool FolderEvents::Start(const std::string& folder) {
    Stop();
    descriptor_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0) return false;
    if (inotify_add_watch(descriptor_, folder.c_str(), kCompleted | kGone | IN_ONLYDIR) < 0) {
        Stop();
        return false;
    }
    return true;
}

void FolderEvents::Stop() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

FolderEvents::News FolderEvents::Read() {
    News news;
    if (descriptor_ < 0) return news;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t length = read(descriptor_, buffer, sizeof buffer);
        // With IN_NONBLOCK an emptied queue makes read fail instead of waiting, which ends the
        // loop.
        if (length <= 0) break;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof event;
            if ((event.mask & kCompleted) != 0 && (event.mask & IN_ISDIR) == 0 && event.len > 0) {
                // len counts the null padding too, so strnlen cuts the name: "a.jpg" in a 16-byte
                // field gives 5 characters.
                news.completed.emplace_back(name, strnlen(name, event.len));
            }
            if ((event.mask & kGone) != 0) news.folderGone = true;
            offset += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return news;
}
