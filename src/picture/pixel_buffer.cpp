#include "picture/pixel_buffer.h"

#include <sys/mman.h>

namespace {

constexpr uintptr_t kPage = 4096;
constexpr size_t kHugePagesFrom = size_t{8} << 20;

}  // namespace

void AllocatePixels(std::vector<uint8_t>& pixels, size_t bytes) {
    pixels = std::vector<uint8_t>();
    pixels.reserve(bytes);
    // A photograph's buffer faulted in 4 KiB at a time costs a third as much as decoding
    // it; huge pages, where the system offers them, take most of that away.
    if (bytes >= kHugePagesFrom) {
        const auto start = reinterpret_cast<uintptr_t>(pixels.data());
        const uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
        const uintptr_t end = (start + bytes) & ~(kPage - 1);
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    pixels.resize(bytes);
}
