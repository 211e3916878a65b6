/*
 * Threads claim indices from one atomic counter until it reaches count, so uneven pieces balance
 * out. The caller drains too, then joins the helpers before the locals they reference go away. A
 * throwing piece does not stop the others.
 */
#include "common/run_shared.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tsumugi {

void RunShared(size_t count, const std::function<void(size_t)>& work, unsigned threads) {
  std::atomic<size_t> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  auto drain = [&] {
    for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
      try {
        work(i);
      } catch (...) {
        std::lock_guard<std::mutex> lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  // The caller takes one share: count 10, threads 4 and 8 cores give 3 helpers. Count 0 subtracts
  // nothing, which would wrap.
  const size_t helpers =
      std::min<size_t>(count, std::max(1u, std::min(threads, std::thread::hardware_concurrency()))) -
      (count > 0 ? 1 : 0);
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  try {
    for (size_t t = 0; t < helpers; ++t) pool.emplace_back(drain);
  } catch (const std::system_error&) {
    // No thread to be had: the caller's does the rest.
  }
  drain();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tsumugi
