/*
 * Holds the part of atomic writing that is the same on both platforms. The two helpers run Open,
 * write to Stream and then Commit, in that order; a return before Commit leaves the removal of the
 * temporary file to the destructor.
 */
#include "base/atomic_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "base/file_system.h"

AtomicFile::AtomicFile(std::string targetPath) : targetPath_(std::move(targetPath)) {}

AtomicFile::~AtomicFile() {
    Discard();
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    // An empty view may carry a null pointer, so fwrite is skipped and the target becomes an empty
    // file.
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file.Stream()) != bytes.size()) {
        return false;
    }
    return file.Commit();
}

bool CopyFileContent(const std::string& source, FILE* target, size_t limit) {
    const FileHandle handle = OpenFile(source, "rb");
    if (!handle || target == nullptr) return false;
    FILE* input = handle.get();
    struct stat status {};
    if (fstat(fileno(input), &status) != 0 ||
        static_cast<unsigned long long>(status.st_size) > limit) {
        return false;
    }
    std::vector<char> block(256 * 1024);
    // A file that grows while it is copied is no more welcome than one that was too long.
    size_t copied = 0;
    while (true) {
        const size_t read = fread(block.data(), 1, block.size(), input);
        if (read == 0) break;
        copied += read;
        if (copied > limit || fwrite(block.data(), 1, read, target) != read) return false;
    }
    // fread gives 0 at the end as well as on an error; ferror tells a complete copy from a cut
    // one.
    return ferror(input) == 0;
}

bool CopyFileAtomically(const std::string& source, const std::string& target, size_t limit) {
    AtomicFile file(target);
    return file.Open() && CopyFileContent(source, file.Stream(), limit) && file.Commit();
}
