#include "common/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tsumugi {
namespace {

// Many short calls in a row, as the frames make them: every piece of every
// call runs once, each call's pieces all before it returns, on no more
// threads than the pool is wide.
TEST(WorkerPool, EveryPieceOfEveryCallRunsOnceBeforeTheCallReturns) {
  std::set<std::thread::id> threads;
  std::mutex mutex;
  for (size_t count : {0u, 1u, 2u, 3u, 4u, 7u, 64u}) {
    for (int call = 0; call < 200; ++call) {
      std::vector<std::atomic<int>> runs(count);
      RunOnWorkerPool(count, [&](size_t i) {
        runs[i].fetch_add(1);
        std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
      });
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << count << " piece " << i;
    }
  }
  EXPECT_GE(WorkerPoolWidth(), 1u);
  EXPECT_LE(threads.size(), WorkerPoolWidth());
}

// Two threads composing at once (the render thread and a test's, say): each
// call runs its own pieces, all of them, and none of the other's.
TEST(WorkerPool, CallsFromTwoThreadsKeepTheirOwnPieces) {
  auto caller = [](int tag) {
    for (int call = 0; call < 300; ++call) {
      std::vector<int> seen(8, -1);
      RunOnWorkerPool(seen.size(), [&](size_t i) { seen[i] = tag; });
      for (int v : seen) ASSERT_EQ(v, tag);
    }
  };
  std::thread other(caller, 2);
  caller(1);
  other.join();
}

}  // namespace
}  // namespace tsumugi
