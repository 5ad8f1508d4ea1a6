#pragma once

#include <cstddef>

// A block of at least `bytes`, aligned for huge pages and asking the system for them where
// it gives them to any program; null when there is no memory.
void* AllocateHugePageBlock(size_t bytes);
void FreeHugePageBlock(void* block) noexcept;
