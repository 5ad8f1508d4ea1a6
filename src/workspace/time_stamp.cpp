/*
 * Takes the time from the clock port or else the system, and writes local time as a sortable
 * stamp, empty when the conversion fails.
 */
#include <ctime>

#include "ports/clock.h"
#include "workspace/workspace.h"

std::time_t Workspace::Now() const {
    return ports.clock != nullptr ? ports.clock->Now() : std::time(nullptr);
}

std::string Workspace::MakeTimeStamp(std::time_t time) {
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return {};
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y%m%d_%H%M%S", &local);
    return std::string(text, length);
}
