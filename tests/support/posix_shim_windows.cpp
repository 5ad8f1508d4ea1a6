/*
 * Gives Windows a link built on CreateHardLinkA, with POSIX results and errno, and a mkfifo that
 * always fails.
 */
#include <windows.h>

#include <cerrno>

#include "support/windows/posix_shim.h"

int link(const char* existing, const char* name) {
    // CreateHardLinkA takes the new name first, the reverse of link.
    if (CreateHardLinkA(name, existing, nullptr) != 0) return 0;
    errno = GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EIO;
    return -1;
}

int mkfifo(const char*, int) {
    errno = ENOSYS;
    return -1;
}
