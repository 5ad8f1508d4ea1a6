/*
 * Formats a time through localtime_r, which fills the caller's own buffer, not a shared one.
 */
#include "base/time_stamp.h"

std::string MakeTimeStamp(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return {};
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
    return std::string(text, length);
}
