#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// What AtomicFile appends to the target's name, before six random characters, to name its
// temporary file.
inline constexpr std::string_view kTemporaryMark = ".vextrona-";

// Writes a file so that the target is either left as it was or replaced whole:
// the data goes to a temporary file in the same folder, which is renamed over the
// target by Commit. Without a successful Commit the temporary file is removed.
class AtomicFile {
  public:
    explicit AtomicFile(std::string targetPath);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when the folder cannot be written or the target
    // exists and the user may not write it.
    bool Open();
    FILE* Stream() const { return stream_; }
    // The temporary file, for a writer that opens it by name (a camera SDK's file stream).
    const std::string& TempPath() const { return tempPath_; }
    // What Commit guarantees beyond the whole-or-nothing replacement.
    enum class Durability {
        // Synced to the disk before the rename: survives a power loss.
        kSynced,
        // Only for files that are made again at will (the working page): no sync.
        kUnsynced,
    };
    // Flushes, syncs (unless told otherwise) and renames over the target; false if any step
    // failed.
    bool Commit(Durability durability = Durability::kSynced);
    enum class Placement { kPlaced, kTaken, kFailed };
    // As Commit, but the file is given the name `target` only when no file has that name:
    // kTaken leaves the finished file waiting for another name, which a further call gives.
    Placement CommitWithoutReplacing(const std::string& target,
                                     Durability durability = Durability::kSynced);

  private:
    // Flushes, syncs (unless told otherwise) and closes the stream, once.
    bool Finish(Durability durability);
    void Discard();

    std::string targetPath_;
    std::string tempPath_;
    FILE* stream_ = nullptr;
    int lockFd_ = -1;
};

// A file committed without a sync, and the folder entry its rename made, synced to the disk
// afterwards; false when either could not be synced.
bool SyncCommittedFile(const std::string& path);

// The whole of `bytes` as the new content of `path`, through AtomicFile.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The content of `source` written to the open `target`; false when the source is no regular
// file, holds more than `limit` bytes or cannot be read, or the target cannot be written.
bool CopyFileContent(const std::string& source, FILE* target, size_t limit);

// The content of `source` as the new content of `target`, through AtomicFile. False when
// CopyFileContent fails or the target cannot be replaced; the target is then unchanged.
bool CopyFileAtomically(const std::string& source, const std::string& target, size_t limit);
