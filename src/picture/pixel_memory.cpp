#include <sys/mman.h>

#include <cstdlib>
#include <mutex>
#include <new>

#include "picture/picture_surface.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
// Blocks from this size on are aligned for huge pages and may be kept for reuse.
constexpr size_t kLargeFrom = size_t{8} << 20;
// A kept block larger than this would hold too much memory while no picture needs it.
constexpr size_t kKeepUpTo = size_t{256} << 20;

std::mutex keptMutex;
void* keptBlock = nullptr;
size_t keptBytes = 0;

size_t RoundedToHugePages(size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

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
    const size_t rounded = RoundedToHugePages(bytes);
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (memory == nullptr) throw std::bad_alloc();
    madvise(memory, rounded, MADV_HUGEPAGE);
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
    std::free(memory);
}
