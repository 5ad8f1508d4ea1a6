#pragma once

#include <functional>

// Runs work(first, end) over `rows` rows split into equal bands, one thread each; `threads`
// 0 means one per core. No more bands than rows, and one band runs on the calling thread.
void ForRowBands(int rows, int threads, const std::function<void(int first, int end)>& work);
