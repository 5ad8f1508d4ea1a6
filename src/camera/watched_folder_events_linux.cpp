/*
 * Turns inotify events for one folder into a list of completed file names. Start opens a
 * non-blocking descriptor and adds the watch, Read drains what the kernel has queued, and Stop
 * closes the descriptor by destroying the Watch that owns it. While stopped, Read returns empty
 * news.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

#include "camera/watched_folder_events.h"

namespace {

constexpr uint32_t kCompleted = IN_CLOSE_WRITE | IN_MOVED_TO;
constexpr uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

}  // namespace

struct FolderEvents::Watch {
    explicit Watch(int fd) : descriptor(fd) {}
    ~Watch() { close(descriptor); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    const int descriptor;
};

FolderEvents::FolderEvents() = default;

FolderEvents::~FolderEvents() {
    Stop();
}

bool FolderEvents::Start(const std::string& folder) {
    Stop();
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor < 0) return false;
    watch_ = std::make_unique<Watch>(descriptor);
    if (inotify_add_watch(descriptor, folder.c_str(), kCompleted | kGone | IN_ONLYDIR) < 0) {
        Stop();
        return false;
    }
    return true;
}

void FolderEvents::Stop() {
    watch_.reset();
}

FolderEvents::News FolderEvents::Read() {
    News news;
    if (!watch_) return news;
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        // A read returns whole events, so none is split between two passes. With nothing queued
        // the non-blocking descriptor gives -1, which ends the loop.
        const ssize_t length = read(watch_->descriptor, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            inotify_event event;
            std::memcpy(&event, buffer + offset, sizeof event);
            const char* name = buffer + offset + sizeof event;
            if ((event.mask & kCompleted) != 0 && (event.mask & IN_ISDIR) == 0 && event.len > 0) {
                news.completed.emplace_back(name, strnlen(name, event.len));
            }
            if ((event.mask & kGone) != 0) news.folderGone = true;
            // event.len includes the null padding after the name, so a 16-byte header with len 16
            // advances 32 bytes to the next event.
            offset += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return news;
}
