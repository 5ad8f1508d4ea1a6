#pragma once

#include <span>
#include <string>

// A process killed while it wrote a file leaves the temporary file of its AtomicFile behind.
// These remove such leftovers; the targets themselves are never touched.

// The temporary files of writes to any of `targets`.
void RemoveStrayTemporaries(std::span<const std::string> targets);
// The temporary files of writes to any file in `folder`.
void RemoveStrayTemporariesIn(const std::string& folder);
