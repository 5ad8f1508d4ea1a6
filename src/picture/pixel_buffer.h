#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Makes `pixels` a fresh zeroed buffer of `bytes` bytes for a picture being read.
void AllocatePixels(std::vector<uint8_t>& pixels, size_t bytes);
