#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

// The code point of the UTF-8 sequence at `at`, and its length; a broken sequence is taken
// as U+FFFD of one byte.
std::pair<uint32_t, size_t> CodePointAt(std::string_view text, size_t at);
