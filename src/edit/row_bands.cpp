#include "edit/row_bands.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// Bands per thread: enough that the fast threads make up for a slow one, few enough that
// a band stays long next to its set-up.
constexpr int kBandsPerThread = 8;

}  // namespace

void ForRowBands(int rows, int threads, const std::function<void(int first, int end)>& work) {
    if (rows <= 0) return;
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, rows);
    if (threads == 1) {
        work(0, rows);
        return;
    }
    const int bandRows =
        static_cast<int>(std::max<int64_t>(1, rows / (int64_t{threads} * kBandsPerThread)));
    const int bands = (rows - 1) / bandRows + 1;
    std::atomic<int> next{0};
    const auto takeBands = [&] {
        for (int band = next++; band < bands; band = next++) {
            const int first = band * bandRows;
            work(first, first + std::min(bandRows, rows - first));
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    for (int k = 1; k < threads; ++k) workers.emplace_back(takeBands);
    takeBands();
    for (std::thread& worker : workers) worker.join();
}
