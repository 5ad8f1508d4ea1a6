#include "edit/row_bands.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

void ForRowBands(int rows, int threads, const std::function<void(int first, int end)>& work) {
    if (rows <= 0) return;
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, rows);
    const auto bandStart = [&](int k) { return static_cast<int>(int64_t{rows} * k / threads); };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int k = 1; k < threads; ++k) workers.emplace_back(work, bandStart(k), bandStart(k + 1));
    work(0, bandStart(1));
    for (std::thread& worker : workers) worker.join();
}
