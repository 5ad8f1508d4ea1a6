#pragma once

#include <functional>

// Runs work(first, end) over `rows` rows split into bands, each band once, on up to `threads`
// threads (`threads` 0 means one per core), one of them the calling thread. The threads take
// the next band as they finish one, so a thread held up by a busy core does less of the work.
void ForRowBands(int rows, int threads, const std::function<void(int first, int end)>& work);
