#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/file_system.h"

// The fuzzer's bytes as text.
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whether a JPEG frame header in `bytes` announces more than 512 x 512 pixels. Decoding
// more from a few damaged bytes takes a long time under the sanitizers and says nothing new
// about the reader, so the targets pass over such inputs.
bool AnnouncesLargeJpeg(std::string_view bytes);

// A folder for the whole fuzzing run, removed when the run ends.
const std::string& ScratchFolder();

// Stops the run with `what` when an expectation of the target does not hold.
void Expect(bool holds, const char* what);
