#pragma once

#include <memory>

#include "camera/canon_sdk.h"
#include "camera/shared_library.h"

// The SDK library and its bound entry points; the entries are valid while it lives.
struct LoadedCanonSdk {
    SharedLibrary library;
    CanonSdk calls{};
};

// The SDK named by VEXTRONA_CANON_SDK with every entry bound; null when the variable is not
// set, the library cannot be loaded or it lacks an entry.
std::unique_ptr<LoadedCanonSdk> LoadCanonSdk();
