#include "base/rotating_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

RotatingLog::RotatingLog(std::string path, long long limitBytes)
    : path_(std::move(path)), halfLimit_(limitBytes / 2) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ != nullptr) {
        std::fseek(file_, 0, SEEK_END);
        written_ = std::ftell(file_);
    }
}

RotatingLog::~RotatingLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void RotatingLog::Write(std::string_view line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // A line longer than the whole half is cut: the limit holds whatever is logged.
    const long long room = halfLimit_ - static_cast<long long>(length) - 6;
    const std::string_view text = line.substr(0, room > 0 ? static_cast<size_t>(room) : size_t{0});
    const long long size = static_cast<long long>(length + 6 + text.size());
    const std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;
    if (written_ > 0 && written_ + size > halfLimit_) Rotate();
    if (file_ == nullptr) return;
    std::fprintf(file_, "%.*s.%03d %.*s\n", static_cast<int>(length), stamp,
                 static_cast<int>(millis), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
    written_ += size;
}

void RotatingLog::Rotate() {
    std::fclose(file_);
    std::rename(path_.c_str(), (path_ + ".1").c_str());
    file_ = std::fopen(path_.c_str(), "wb");
    written_ = 0;
}
