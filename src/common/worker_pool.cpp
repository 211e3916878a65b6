#include "common/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tsumugi {
namespace {

// Memory, not arithmetic, bounds the frame's blends: past a few cores more
// threads only queue for the same bandwidth.
constexpr unsigned kMostThreads = 4;

class WorkerPool {
 public:
  WorkerPool() {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(kMostThreads, std::max(cores, 1u)) - 1;
    try {
      for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
      // Fewer helpers than hoped: the caller's thread makes up for them.
    }
  }

  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  unsigned Width() const { return static_cast<unsigned>(threads_.size()) + 1; }

  void Run(size_t count, const std::function<void(size_t)>& work) {
    if (count == 0) return;
    if (threads_.empty() || count == 1) {
      for (size_t i = 0; i < count; ++i) work(i);
      return;
    }
    std::lock_guard<std::mutex> turn(callMutex_);
    auto call = std::make_shared<Call>();
    call->work = &work;
    call->count = count;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      current_ = call;
      ++generation_;
    }
    wake_.notify_all();
    Drain(*call);
    // Only the pieces matter: a helper that wakes after all were taken finds
    // none left and never touches `work`, which ends with this call.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return call->done.load() == count; });
    current_.reset();
  }

 private:
  struct Call {
    const std::function<void(size_t)>* work = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
  };

  void Drain(Call& call) {
    for (size_t i = call.next.fetch_add(1); i < call.count; i = call.next.fetch_add(1)) {
      (*call.work)(i);
      if (call.done.fetch_add(1) + 1 == call.count) {
        // Under the lock, so that the caller cannot miss it between its test
        // and its wait.
        { std::lock_guard<std::mutex> lock(mutex_); }
        done_.notify_all();
      }
    }
  }

  void Serve() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      const std::shared_ptr<Call> call = current_;
      if (!call) continue;
      lock.unlock();
      Drain(*call);
      lock.lock();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex callMutex_;  // one call at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::shared_ptr<Call> current_;
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

WorkerPool& Pool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace

void RunOnWorkerPool(size_t count, const std::function<void(size_t)>& work) { Pool().Run(count, work); }

unsigned WorkerPoolWidth() { return Pool().Width(); }

}  // namespace tsumugi
