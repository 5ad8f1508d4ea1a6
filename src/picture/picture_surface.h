#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Bytes of one row in the 24-bit row format: blue, green, red per pixel, padded to 4 bytes.
constexpr size_t RowStride(int width) {
    return (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
}

// Memory for picture rows. Large blocks are aligned for huge pages, and the last large
// block released is kept for the next picture of the same size: a photograph's buffer
// faulted in afresh costs a tenth of decoding it.
void* AllocatePixelMemory(size_t bytes);
void ReleasePixelMemory(void* memory, size_t bytes) noexcept;

// Picture rows: leaves bytes added by resize uninitialised, as a decoder overwrites them.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    explicit PixelAllocator(const PixelAllocator<U>&) noexcept {}
    T* allocate(size_t count) { return static_cast<T*>(AllocatePixelMemory(count * sizeof(T))); }
    void deallocate(T* memory, size_t count) noexcept {
        ReleasePixelMemory(memory, count * sizeof(T));
    }
    template <class U>
    void construct(U* place) noexcept {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
    template <class U>
    bool operator==(const PixelAllocator<U>&) const noexcept {
        return true;
    }
};
using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

// A picture held in memory in the 24-bit row format, bottom row first.
struct PictureSurface {
    int width = 0;
    int height = 0;
    PixelBytes pixels;

    bool HoldsPicture() const { return width > 0 && height > 0 && !pixels.empty(); }
    size_t Stride() const { return RowStride(width); }

    // Row y counted from the top of the picture.
    uint8_t* RowFromTop(int y) {
        return pixels.data() + static_cast<size_t>(height - 1 - y) * Stride();
    }
    const uint8_t* RowFromTop(int y) const {
        return pixels.data() + static_cast<size_t>(height - 1 - y) * Stride();
    }

    // A picture of the given size, every pixel the colour (0x00BBGGRR), padding zero.
    void Create(int newWidth, int newHeight, uint32_t colour);
    void Fill(uint32_t colour);
    void Release();
};

constexpr uint32_t kWhite = 0x00FFFFFF;
