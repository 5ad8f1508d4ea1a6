/*
 * Implements AtomicFile with Win32 calls. Open creates a randomly named temporary file beside the
 * target and keeps two descriptors on it, one under the stream for writing and lockFd_ for the
 * lock. Finish closes the stream, then Commit or CommitWithoutReplacing moves the file. After a
 * successful move tempPath_ is cleared, so that Discard has no name left to delete and only
 * releases the lock.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <random>

#include "base/atomic_file.h"
#include "base/shared_handle_windows.h"
#include "base/wide_text_windows.h"

namespace {

constexpr int kNameAttempts = 100;
// A reader that opened the target without sharing its deletion (a browser showing the
// picture, a virus scanner) holds the replacement off for a moment.
constexpr int kMoveAttempts = 10;
constexpr DWORD kMoveWaitMs = 20;

// Picks six of 62 characters. The size of kCharacters counts its ending zero, so the highest index
// is 63 - 2 = 61. Each thread seeds a generator of its own, which needs no locking.
std::string RandomCharacters() {
    static constexpr char kCharacters[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kCharacters - 2);
    std::string text(6, '0');
    for (char& c : text) c = kCharacters[pick(random)];
    return text;
}

// With 10 attempts and 20 ms between them, a target that stays held costs nine waits, about 180
// ms, before the result is false. Any other error ends the loop at once.
bool MoveOver(const std::string& from, const std::string& to) {
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(WideText(from).c_str(), WideText(to).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
            return true;
        }
        const DWORD error = GetLastError();
        if (attempt == kMoveAttempts ||
            (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED)) {
            return false;
        }
        Sleep(kMoveWaitMs);
    }
}

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(WideText(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the read-only one too, so it is ruled out first;
    // otherwise a missing target would look protected and no new file could be made.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

bool AtomicFile::Open() {
    Discard();
    // A replacement would go over a file the user protected against writing.
    if (IsReadOnlyFile(targetPath_)) return false;
    for (int attempt = 0; attempt < kNameAttempts && stream_ == nullptr; ++attempt) {
        const std::string name = targetPath_ + std::string(kTemporaryMark) + RandomCharacters();
        const int fd = OpenSharedDescriptor(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
        if (fd < 0) {
            // CREATE_NEW refuses a name that is taken, and only that failure is worth another
            // random name.
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        tempPath_ = name;
        // A lock on a handle of its own, held until the file is renamed, so that another
        // run's clean-up leaves it alone.
        lockFd_ = OpenSharedDescriptor(name, GENERIC_READ, OPEN_EXISTING);
        if (lockFd_ >= 0) LockDescriptor(lockFd_, true);
        stream_ = _fdopen(fd, "wb");
        if (stream_ == nullptr) {
            // A failed _fdopen leaves the descriptor open, so it is closed here; tempPath_ is
            // already set, which lets Discard delete the file.
            _close(fd);
            Discard();
            return false;
        }
    }
    return stream_ != nullptr;
}

bool AtomicFile::Finish(Durability durability) {
    // No stream but a temporary path means that an earlier call finished the file, as after
    // kTaken. Without a path there is nothing to commit.
    if (stream_ == nullptr) return !tempPath_.empty();
    bool ok = fflush(stream_) == 0 && ferror(stream_) == 0;
    ok = ok && (durability == Durability::kUnsynced ||
                FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream_)))) != 0);
    // fclose stands on the left so that an earlier failure cannot skip it; its own failure counts
    // too, as closing may still write.
    ok = (fclose(stream_) == 0) && ok;
    stream_ = nullptr;
    return ok;
}

bool AtomicFile::Commit(Durability durability) {
    const bool ok = Finish(durability) && MoveOver(tempPath_, targetPath_);
    if (ok) tempPath_.clear();
    Discard();
    return ok;
}

AtomicFile::Placement AtomicFile::CommitWithoutReplacing(const std::string& target,
                                                         Durability durability) {
    if (!Finish(durability)) {
        Discard();
        return Placement::kFailed;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails on an existing name.
    if (MoveFileExW(WideText(tempPath_).c_str(), WideText(target).c_str(),
                    MOVEFILE_WRITE_THROUGH) != 0) {
        tempPath_.clear();
        targetPath_ = target;
        Discard();
        return Placement::kPlaced;
    }
    const DWORD error = GetLastError();
    // The closed temporary file, its path and its lock are all kept, so that the next call goes
    // straight to the move under another name.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Placement::kTaken;
    Discard();
    return Placement::kFailed;
}

// The lock is released last, so that the file stays claimed while it is being deleted. Each member
// is reset, which makes a repeated call harmless.
void AtomicFile::Discard() {
    if (stream_ != nullptr) {
        fclose(stream_);
        stream_ = nullptr;
    }
    if (!tempPath_.empty()) {
        DeleteFileW(WideText(tempPath_).c_str());
        tempPath_.clear();
    }
    if (lockFd_ >= 0) {
        _close(lockFd_);
        lockFd_ = -1;
    }
}

bool SyncCommittedFile(const std::string& path) {
    // The rename went through with MOVEFILE_WRITE_THROUGH; the file's own data is flushed here.
    const HANDLE file = CreateFileW(WideText(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // FlushFileBuffers demands write access, which is why the handle was opened with GENERIC_WRITE
    // although nothing is written.
    const bool ok = FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && ok;
}
