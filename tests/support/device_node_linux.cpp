#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/device_node.h"

bool MakeZeroDevice(const std::string& path) {
    // The system's numbers of /dev/zero.
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}
