#pragma once

#include <ctime>
#include <string>

// `time` in local time as YYYYMMDD_HHMMSS, the stamp of a session's capture files; empty
// when the time cannot be converted.
std::string MakeTimeStamp(std::time_t time);
