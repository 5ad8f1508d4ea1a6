#pragma once

#include <cstddef>
#include <cstdint>

// The hot loops of the stretch (whole-number weights) and of the photograph's scale (float
// weights), one pass over a source row per contributing weight; each picks the widest vector
// unit of the processor it runs on.
// sums[i] = weight * row[i] for the first n bytes of the row.
void SetWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight);
// sums[i] += weight * row[i] for the first n bytes of the row.
void AddWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight);
// sums[i] = weight * row[i] for the first n bytes of the row.
void SetFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight);
// sums[i] += weight * row[i] for the first n bytes of the row.
void AddFloatWeighted(float* sums, const uint8_t* row, size_t n, float weight);
