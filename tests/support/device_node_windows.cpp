#include "support/device_node.h"

// Windows has no device nodes in its folders.
bool MakeZeroDevice(const std::string&) {
    return false;
}
