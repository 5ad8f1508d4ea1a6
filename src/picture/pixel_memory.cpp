#include <mutex>
#include <new>

#include "picture/picture_surface.h"
#include "picture/pixel_blocks.h"

namespace {

// Blocks from this size on are aligned for huge pages and may be kept for reuse.
constexpr size_t kLargeFrom = size_t{8} << 20;
// A kept block larger than this would hold too much memory while no picture needs it.
constexpr size_t kKeepUpTo = size_t{256} << 20;

std::mutex keptMutex;
void* keptBlock = nullptr;
size_t keptBytes = 0;

}  // namespace

void* AllocatePixelMemory(size_t bytes) {
    if (bytes < kLargeFrom) return ::operator new(bytes);
    {
        const std::lock_guard<std::mutex> lock(keptMutex);
        if (keptBlock != nullptr && keptBytes == bytes) {
            void* reused = keptBlock;
            keptBlock = nullptr;
            return reused;
        }
    }
    void* memory = AllocateHugePageBlock(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void ReleasePixelMemory(void* memory, size_t bytes) noexcept {
    if (bytes < kLargeFrom) {
        ::operator delete(memory);
        return;
    }
    if (bytes <= kKeepUpTo) {
        const std::lock_guard<std::mutex> lock(keptMutex);
        std::swap(memory, keptBlock);
        keptBytes = bytes;
        // keptBytes now describes the block just kept; `memory` is the one it replaced.
        if (memory == nullptr) return;
    }
    FreeHugePageBlock(memory);
}
