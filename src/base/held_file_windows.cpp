/*
 * Opens the file, or the link itself, and deletes it only when LockDescriptor gains the lock; one
 * that cannot be opened stays.
 */
#include <io.h>

#include "base/held_file.h"
#include "base/shared_handle_windows.h"
#include "base/wide_text_windows.h"

void RemoveUnlessHeld(const std::string& path) {
    const int fd = OpenSharedDescriptor(path, GENERIC_READ, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (fd < 0) return;
    if (LockDescriptor(fd, false)) DeleteFileW(WideText(path).c_str());
    _close(fd);
}
