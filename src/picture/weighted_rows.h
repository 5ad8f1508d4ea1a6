#pragma once

#include <cstddef>
#include <cstdint>

// The stretch's hot loops, one pass over a source row per contributing weight; each picks
// the widest vector unit of the processor it runs on.
// sums[i] = weight * row[i] for the first n bytes of the row.
void SetWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight);
// sums[i] += weight * row[i] for the first n bytes of the row.
void AddWeighted(uint32_t* sums, const uint8_t* row, size_t n, uint32_t weight);
