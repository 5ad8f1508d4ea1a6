/*
 * Makes a file's version from what an open handle reports: index, size, and write and creation
 * times. The handle is opened for attributes only, and a path that cannot be opened or is no disk
 * file gives no version.
 */
#include <windows.h>

#include "base/wide_text_windows.h"
#include "picture/thumbnail.h"

namespace {

// FILETIME counts steps of 100 ns: 15,000,000 ticks become 1 second and 500,000,000 ns. The
// seconds stay counted from 1601, FILETIME's own start.
timespec TimeOf(const FILETIME& time) {
    const unsigned long long ticks =
        (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return {static_cast<time_t>(ticks / 10000000), static_cast<long>(ticks % 10000000 * 100)};
}

}  // namespace

// The file index takes the place of the inode; a replacement renamed over the file has its own.
std::optional<PictureVersion> PictureVersionOf(const std::string& path) {
    // Sharing all three ways lets other programs write, rename or delete the file meanwhile.
    const HANDLE file = CreateFileW(WideText(path).c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information) != 0 &&
                       GetFileType(file) == FILE_TYPE_DISK &&
                       (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Closed before the result is looked at, so both ways out release the handle.
    CloseHandle(file);
    if (!known) return std::nullopt;
    const unsigned long long index =
        (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
        information.nFileIndexLow;
    const long long size =
        static_cast<long long>((static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
                               information.nFileSizeLow);
    return PictureVersion{index, size, TimeOf(information.ftLastWriteTime),
                          TimeOf(information.ftCreationTime)};
}
