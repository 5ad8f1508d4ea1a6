#include "picture/weighted_rows.h"

namespace {

// The loader picks the clone for the processor once, when the program starts. The clones
// stay inside this file: clang names the chosen one apart from the function's own name, so
// only calls made here reach it.
__attribute__((target_clones("avx2", "default"))) void SetRow(uint32_t* sums, const uint8_t* row,
                                                              size_t n, uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * row[i];
}

__attribute__((target_clones("avx2", "default"))) void AddRow(uint32_t* sums, const uint8_t* row,
                                                              size_t n, uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * row[i];
}

}  // namespace

void SetWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    SetRow(sums, row, n, weight);
}

void AddWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    AddRow(sums, row, n, weight);
}
