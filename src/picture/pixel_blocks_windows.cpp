#include <malloc.h>

#include "picture/pixel_blocks.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

// Large pages need a privilege that a user's program does not have; the alignment stays.
void* AllocateHugePageBlock(size_t bytes) {
    return _aligned_malloc((bytes + kHugePage - 1) / kHugePage * kHugePage, kHugePage);
}

void FreeHugePageBlock(void* block) noexcept {
    _aligned_free(block);
}
