#pragma once

// dlopen and its companions over LoadLibrary, for the tests that reach a simulated camera
// library's control entries in the Windows build.
#include <windows.h>

#define RTLD_NOW 0
#define RTLD_LOCAL 0

inline void* dlopen(const char* path, int) {
    return reinterpret_cast<void*>(LoadLibraryA(path));
}

inline void* dlsym(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

inline int dlclose(void* library) {
    return FreeLibrary(static_cast<HMODULE>(library)) != 0 ? 0 : -1;
}

inline const char* dlerror() {
    return "the library could not be loaded";
}
