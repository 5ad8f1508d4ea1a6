/*
 * Hands out blocks in whole 2 MiB units.
 */
#include <sys/mman.h>

#include <cstdlib>

#include "picture/pixel_blocks.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void* AllocateHugePageBlock(size_t bytes) {
    // aligned_alloc wants a multiple of the alignment: 3 MiB becomes 4 MiB.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    // Only a hint: the block serves even if refused.
    if (memory != nullptr) madvise(memory, rounded, MADV_HUGEPAGE);
    return memory;
}

void FreeHugePageBlock(void* block) noexcept {
    std::free(block);
}
