/*
 * Multiplies a row of bytes by one weight and either stores or adds the products, in whole numbers
 * or in floats. Each public function forwards to a loop in the unnamed namespace that is built
 * once for AVX2 and once for the baseline processor. A weighted sum of several rows begins with a
 * Set call, which overwrites the sums, and goes on with an Add call for each further row.
 */
#include "picture/weighted_rows.h"

namespace {

// The loader picks the clone for the processor once, when the program starts. The clones stay
// in this file: clang resolves a multiversioned function only where its clones are declared.
__attribute__((target_clones("avx2", "default"))) void SetWeightedRow(uint32_t* sums,
                                                                      const uint8_t* row, size_t n,
                                                                      uint32_t weight) {
    // The byte is widened before the product, so nothing is cut to 8 bits: weight 65536 times byte
    // 255 gives 16711680.
    for (size_t i = 0; i < n; ++i) sums[i] = weight * row[i];
}

__attribute__((target_clones("avx2", "default"))) void AddWeightedRow(uint32_t* sums,
                                                                      const uint8_t* row, size_t n,
                                                                      uint32_t weight) {
    // The first n sums must already hold values. A total stays exact while the weights of one
    // element add up to at most 16843009, as 255 times that is the largest uint32_t; beyond it the
    // sum wraps.
    for (size_t i = 0; i < n; ++i) sums[i] += weight * row[i];
}

__attribute__((target_clones("avx2", "default"))) void SetFloatWeightedRow(float* sums,
                                                                           const uint8_t* row,
                                                                           size_t n, float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * static_cast<float>(row[i]);
}

__attribute__((target_clones("avx2", "default"))) void AddFloatWeightedRow(float* sums,
                                                                           const uint8_t* row,
                                                                           size_t n, float weight) {
    // Each addition rounds, so taking the same rows in another order can change the last bits.
    for (size_t i = 0; i < n; ++i) sums[i] += weight * static_cast<float>(row[i]);
}

}  // namespace

void SetWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    SetWeightedRow(sums, row, n, weight);
}

void AddWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    AddWeightedRow(sums, row, n, weight);
}

void SetFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight) {
    SetFloatWeightedRow(sums, row, n, weight);
}

void AddFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight) {
    AddFloatWeightedRow(sums, row, n, weight);
}
