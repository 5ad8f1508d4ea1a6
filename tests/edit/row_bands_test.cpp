/*
 * Checks that ForRowBands splits the rows into non-empty bands that cover each row exactly once,
 * on a limited number of threads.
 */
#include "edit/row_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

TEST(RowBandsTest, EveryRowOnceOnNoMoreThreadsThanAsked) {
    struct Case {
        int rows;
        int threads;
    };
    // Rows fewer than, equal to and not a multiple of the bands; 0 threads for every core.
    for (const Case& c : {Case{1, 1}, Case{1, 8}, Case{7, 3}, Case{16, 16}, Case{129, 4},
                          Case{4000, 16}, Case{4001, 0}, Case{100, 1}}) {
        // The counters start at zero and are atomic because bands may run at the same time.
        std::vector<std::atomic<int>> visits(static_cast<size_t>(c.rows));
        std::mutex guard;
        std::set<std::thread::id> workers;
        ForRowBands(c.rows, c.threads, [&](int first, int end) {
            // With 1 row and 8 threads the surplus bands must be left out, not called with an
            // empty range.
            ASSERT_LT(first, end);
            for (int row = first; row < end; ++row) ++visits[static_cast<size_t>(row)];
            const std::lock_guard<std::mutex> lock(guard);
            workers.insert(std::this_thread::get_id());
        });
        // Read without the lock, which relies on ForRowBands returning only after its bands have
        // finished.
        for (int row = 0; row < c.rows; ++row) {
            ASSERT_EQ(visits[static_cast<size_t>(row)], 1) << c.rows << " rows, row " << row;
        }
        const size_t allowed =
            c.threads > 0 ? static_cast<size_t>(c.threads) : std::thread::hardware_concurrency();
        EXPECT_LE(workers.size(), allowed) << c.rows << " rows";
    }
}

}  // namespace
