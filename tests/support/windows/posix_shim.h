#pragma once

// The few POSIX calls the tests use to set up their cases, for the Windows build of the
// tests; forced into every test source there. Paths and values are UTF-8.
#include <direct.h>

#include <cstdlib>
#include <cstring>
#include <random>

inline int setenv(const char* name, const char* value, int) {
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}

// A hard link, as NTFS makes them.
int link(const char* existing, const char* name);

// Windows has no named pipes in folders: the cases that need one fail, and the flag for
// opening one without waiting means nothing.
#define O_NONBLOCK 0
int mkfifo(const char* path, int mode);

// The trailing XXXXXX of `pattern` replaced until a new folder of that name is made.
inline char* mkdtemp(char* pattern) {
    const size_t length = std::strlen(pattern);
    if (length < 6) return nullptr;
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> letter('a', 'z');
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = length - 6; i < length; ++i) pattern[i] = static_cast<char>(letter(random));
        if (_mkdir(pattern) == 0) return pattern;
    }
    return nullptr;
}
