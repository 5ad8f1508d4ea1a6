/*
 * Finds completed files by pairing overlapped ReadDirectoryChangesW requests with a test for
 * writers. Start opens the folder and issues the first request; Read collects finished requests,
 * issues the next one and adds the names to a pending list kept in the Watch. A name moves from
 * that list to the news once the test succeeds, so a file still being written is tried again on
 * later calls. Stop destroys the Watch and with it the outstanding request.
 */
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/wide_text_windows.h"
#include "camera/watched_folder_events.h"

namespace {

constexpr DWORD kChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

// Windows tells of no file closed after writing: a file written, added or renamed into the
// folder is complete once no one holds it open for writing, which an open that shares only
// reading finds out.
bool NoLongerWritten(const std::wstring& path) {
    // A writer's open handle conflicts with a share mode of reading only, so this open fails while
    // one exists. An open that fails for another reason also counts as still written.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace

struct FolderEvents::Watch {
    Watch(std::wstring watched, HANDLE opened) : folder(std::move(watched)), handle(opened) {
        // A manual-reset event stays signalled until Ask resets it for the next request.
        done.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ~Watch() {
        // The system may write into buffer and done until the request has ended, so the destructor
        // cancels it and waits for that before the members are freed.
        CancelIoEx(handle, &done);
        DWORD transferred = 0;
        GetOverlappedResult(handle, &done, &transferred, TRUE);
        CloseHandle(handle);
        if (done.hEvent != nullptr) CloseHandle(done.hEvent);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    bool Ask() {
        ResetEvent(done.hEvent);
        return ReadDirectoryChangesW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                     FALSE, kChanges, nullptr, &done, nullptr) != 0;
    }

    const std::wstring folder;
    const HANDLE handle;
    OVERLAPPED done{};
    alignas(DWORD) std::array<char, 64 * 1024> buffer{};
    // Names written to or arriving in the folder and not yet complete, oldest first.
    std::vector<std::wstring> pending;
};

FolderEvents::FolderEvents() = default;

FolderEvents::~FolderEvents() {
    Stop();
}

bool FolderEvents::Start(const std::string& folder) {
    Stop();
    const std::wstring wide = WideText(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    // Opening a directory needs FILE_FLAG_BACKUP_SEMANTICS, and the overlapped flag lets Read look
    // for results without blocking. Sharing all three kinds of access keeps the watch from
    // hindering other programs in the folder.
    const HANDLE handle = CreateFileW(
        wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    watch_ = std::make_unique<Watch>(wide, handle);
    if (watch_->done.hEvent == nullptr || !watch_->Ask()) {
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
    Watch& watch = *watch_;
    for (;;) {
        DWORD length = 0;
        // The last argument FALSE makes this a query that returns at once; ERROR_IO_INCOMPLETE
        // means the request is still waiting for changes.
        if (GetOverlappedResult(watch.handle, &watch.done, &length, FALSE) == 0) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE) break;
            // Too many changes at once for the buffer: the pending names still come.
            if (error != ERROR_NOTIFY_ENUM_DIR || !watch.Ask()) {
                news.folderGone = true;
                break;
            }
            continue;
        }
        // A request can succeed with length 0 when the changes did not fit; the buffer then holds
        // no entries, and only a new request is issued.
        for (DWORD offset = 0; length > 0;) {
            FILE_NOTIFY_INFORMATION entry;
            std::copy_n(watch.buffer.data() + offset, sizeof entry,
                        reinterpret_cast<char*>(&entry));
            const auto* name = reinterpret_cast<const wchar_t*>(
                watch.buffer.data() + offset + offsetof(FILE_NOTIFY_INFORMATION, FileName));
            // FileNameLength is in bytes and the name has no terminating null: 14 bytes are 7
            // characters.
            const std::wstring file(name, entry.FileNameLength / sizeof(wchar_t));
            const bool arriving = entry.Action == FILE_ACTION_ADDED ||
                                  entry.Action == FILE_ACTION_MODIFIED ||
                                  entry.Action == FILE_ACTION_RENAMED_NEW_NAME;
            // Writing one file usually brings several notices, so a name already pending is not
            // added again and keeps its place.
            if (arriving && std::find(watch.pending.begin(), watch.pending.end(), file) ==
                                watch.pending.end()) {
                watch.pending.push_back(file);
            }
            if (entry.NextEntryOffset == 0) break;
            offset += entry.NextEntryOffset;
        }
        // The next request reuses the same buffer, so it may start only after every entry has been
        // read out.
        if (!watch.Ask()) {
            news.folderGone = true;
            break;
        }
    }
    // A folder removed while this watch holds it open goes when the watch lets it go.
    FILE_STANDARD_INFO state{};
    const DWORD attributes = GetFileAttributesW(watch.folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (GetFileInformationByHandleEx(watch.handle, FileStandardInfo, &state, sizeof state) != 0 &&
         state.DeletePending)) {
        news.folderGone = true;
    }
    // A name whose file has vanished is dropped without news, while one still held for writing
    // stays pending for the next call.
    std::erase_if(watch.pending, [&](const std::wstring& file) {
        const std::wstring path = watch.folder + L"\\" + file;
        const DWORD kind = GetFileAttributesW(path.c_str());
        if (kind == INVALID_FILE_ATTRIBUTES) return true;
        if ((kind & FILE_ATTRIBUTE_DIRECTORY) != 0 || !NoLongerWritten(path)) return false;
        news.completed.push_back(Utf8Text(file));
        return true;
    });
    return news;
}
