#include <dlfcn.h>

#include "camera/shared_library.h"

bool SharedLibrary::Load(const std::string& path) {
    Unload();
    // Every name is bound now, so a library that lacks one fails here and not mid-capture.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

void SharedLibrary::Unload() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
}
