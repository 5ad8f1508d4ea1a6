#include "picture/weighted_rows.h"

// The loader picks the clone for the processor once, when the program starts.
__attribute__((target_clones("avx2", "default"))) void SetWeighted(uint32_t* sums,
                                                                   const uint8_t* row, size_t n,
                                                                   uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * row[i];
}

__attribute__((target_clones("avx2", "default"))) void AddWeighted(uint32_t* sums,
                                                                   const uint8_t* row, size_t n,
                                                                   uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * row[i];
}

// On a cache line of their own, so that unrelated code does not move the loops' placement
// (worth a fifth of the photograph's scale on AMD EPYC).
__attribute__((target_clones("avx2", "default"), aligned(64))) void SetFloatWeighted(
    float* sums, const uint8_t* row, size_t n, float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * static_cast<float>(row[i]);
}

__attribute__((target_clones("avx2", "default"), aligned(64))) void AddFloatWeighted(
    float* sums, const uint8_t* row, size_t n, float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * static_cast<float>(row[i]);
}
