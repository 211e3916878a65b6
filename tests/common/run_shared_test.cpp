/*
 * Checks that RunShared calls its function once for each index below the count, on no more threads
 * than asked for, and that an exception from one piece reaches the caller without costing the
 * other pieces their run.
 */
#include "common/run_shared.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tsumugi {
namespace {

TEST(RunShared, RunsEveryPieceOnceOnUpToTheThreadsAsked) {
  struct Case {
    size_t count;
    unsigned threads;
  };
  // Covers no pieces at all, more threads than pieces (3 on 8) and a thread count of 0.
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{50, 4}, Case{7, 1}, Case{5, 0}}) {
    std::vector<std::atomic<int>> runs(c.count);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    RunShared(
        c.count,
        [&](size_t i) {
          runs[i].fetch_add(1);
          // Pieces may run at the same time, and std::set does not allow concurrent inserts.
          std::lock_guard<std::mutex> lock(mutex);
          threads.insert(std::this_thread::get_id());
        },
        c.threads);
    for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << c.count << " piece " << i;
    EXPECT_LE(threads.size(), std::max<size_t>(c.threads, 1)) << c.count;
    // One thread asked for (or none): the caller's does all of it.
    if (c.threads <= 1 && c.count > 0) {
      EXPECT_EQ(threads.size(), 1u);
      EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
    }
  }
}

TEST(RunShared, AFailingPieceReachesTheCallerAfterTheOthersRan) {
  std::atomic<int> ran{0};
  EXPECT_THROW(RunShared(20,
                         [&](size_t i) {
                           // Counted before the throw, so piece 3 is among the 20 expected below.
                           ran.fetch_add(1);
                           if (i == 3) throw std::runtime_error("piece 3");
                         }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 20);
}

}  // namespace
}  // namespace tsumugi
