#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

// A log file that never grows past its limit: when the file reaches half of `limitBytes` it
// becomes `path`.1 (replacing the older one) and a new file starts, so the two together
// stay within the limit. Lines are written whole, each with the time, from any thread.
class RotatingLog {
  public:
    RotatingLog(std::string path, long long limitBytes);
    ~RotatingLog();
    RotatingLog(const RotatingLog&) = delete;
    RotatingLog& operator=(const RotatingLog&) = delete;

    // Whether the file could be opened.
    bool Ready() const { return file_ != nullptr; }
    void Write(std::string_view line);
    const std::string& Path() const { return path_; }

  private:
    void Rotate();

    const std::string path_;
    const long long halfLimit_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    long long written_ = 0;
};
