#pragma once

#include <windows.h>

#include <string>

// A file opened so that others may read, write, rename and delete it while it is open, as
// POSIX descriptors allow; returned as a C run-time descriptor (closed with _close), or -1.
int OpenSharedDescriptor(const std::string& path, DWORD access, DWORD creation,
                         DWORD attributes = FILE_ATTRIBUTE_NORMAL);

// An exclusive lock held until the descriptor is closed. It covers a byte far past the end
// of any file, so that it keeps other lockers out but no reader or writer of the contents.
bool LockDescriptor(int descriptor, bool wait);
