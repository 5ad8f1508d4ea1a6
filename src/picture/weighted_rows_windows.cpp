/*
 * Computes weighted sums of byte rows, in whole numbers or floats, with an AVX2 build and a plain
 * build of every loop. Each public function asks HasAvx2 on its first call, keeps the chosen loop
 * in a static pointer of its own and calls through that pointer from then on. Set overwrites the
 * sums and Add builds on them, so a sum over several rows starts with Set.
 */
#include "picture/weighted_rows.h"

// Windows executables have no loader-resolved clones: the same loops are built twice and
// one is picked on the first call.
namespace {

using RowKernel = void (*)(uint32_t*, const uint8_t*, size_t, uint32_t);
using FloatRowKernel = void (*)(float*, const uint8_t*, size_t, float);

// The attribute lets the compiler use AVX2 instructions in this function alone. A processor
// without them would stop on an illegal instruction, so the function may be reached only after
// HasAvx2 has returned true.
__attribute__((target("avx2"))) void SetWeightedAvx2(uint32_t* sums, const uint8_t* row, size_t n,
                                                     uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * row[i];
}

// The body repeats that of the AVX2 build. A change to one has to be made in the other, or the
// result would depend on the processor.
void SetWeightedPlain(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * row[i];
}

__attribute__((target("avx2"))) void AddWeightedAvx2(uint32_t* sums, const uint8_t* row, size_t n,
                                                     uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * row[i];
}

void AddWeightedPlain(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * row[i];
}

__attribute__((target("avx2"))) void SetFloatWeightedAvx2(float* sums, const uint8_t* row, size_t n,
                                                          float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * static_cast<float>(row[i]);
}

void SetFloatWeightedPlain(float* sums, const uint8_t* row, size_t n, float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] = weight * static_cast<float>(row[i]);
}

__attribute__((target("avx2"))) void AddFloatWeightedAvx2(float* sums, const uint8_t* row, size_t n,
                                                          float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * static_cast<float>(row[i]);
}

void AddFloatWeightedPlain(float* sums, const uint8_t* row, size_t n, float weight) {
    for (size_t i = 0; i < n; ++i) sums[i] += weight * static_cast<float>(row[i]);
}

bool HasAvx2() {
    // The comma operator runs __builtin_cpu_init first, because __builtin_cpu_supports reads the
    // processor data that it fills in. The static keeps the answer, so the processor is examined
    // once.
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return avx2;
}

}  // namespace

void SetWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    // C++ initialises a local static once even when several threads arrive together, so no lock is
    // needed here; later calls only check that it is done.
    static const RowKernel kernel = HasAvx2() ? SetWeightedAvx2 : SetWeightedPlain;
    kernel(sums, row, n, weight);
}

void AddWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight) {
    static const RowKernel kernel = HasAvx2() ? AddWeightedAvx2 : AddWeightedPlain;
    kernel(sums, row, n, weight);
}

void SetFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight) {
    static const FloatRowKernel kernel = HasAvx2() ? SetFloatWeightedAvx2 : SetFloatWeightedPlain;
    kernel(sums, row, n, weight);
}

void AddFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight) {
    static const FloatRowKernel kernel = HasAvx2() ? AddFloatWeightedAvx2 : AddFloatWeightedPlain;
    kernel(sums, row, n, weight);
}
