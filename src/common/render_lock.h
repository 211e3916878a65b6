// The one lock of the program: re-entrant, held by the render thread for
// each whole frame and by the main thread around every change it reads.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace tsumugi {

// The render thread asks for it with a timeout so that it can see its stop
// flag while the main thread holds the lock (the thread is joined then).
//
// The mutex itself is not fair: a render thread whose frames take the whole
// period takes it again the moment it lets go, and a thread blocked in lock()
// could wait for ever. So a blocked locker counts itself as waiting, and the
// render thread asks through TryLockForFrame, which lets every waiter in first.
class RenderLockType {
 public:
  void lock() {
    if (!mutex_.try_lock()) {
      waiters_.fetch_add(1);
      mutex_.lock();
      waiters_.fetch_sub(1);
    }
    ++HoldDepth();
  }
  void unlock() {
    --HoldDepth();
    mutex_.unlock();
  }
  bool try_lock() {
    if (!mutex_.try_lock()) return false;
    ++HoldDepth();
    return true;
  }
  // True while the calling thread holds the lock (at any depth): a modal
  // box must not be shown then, or the render thread stops with it.
  bool HeldByThisThread() const { return HoldDepth() > 0; }
  // Measured on the system clock: a steady-clock wait becomes a lock call
  // that ThreadSanitizer does not see, and a short timeout does not mind a
  // clock step.
  template <class Duration>
  bool try_lock_for(const Duration& timeout) {
    if (!mutex_.try_lock_until(std::chrono::system_clock::now() + timeout)) return false;
    ++HoldDepth();
    return true;
  }
  // For a frame: false when the lock stayed taken, or other threads kept
  // waiting for it, until the timeout.
  template <class Duration>
  bool TryLockForFrame(const Duration& timeout) {
    const auto deadline = std::chrono::system_clock::now() + timeout;
    while (waiters_.load() != 0) {
      if (std::chrono::system_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!mutex_.try_lock_until(deadline)) return false;
    ++HoldDepth();
    return true;
  }

 private:
  static int& HoldDepth() {
    static thread_local int depth = 0;
    return depth;
  }
  std::recursive_timed_mutex mutex_;
  std::atomic<int> waiters_{0};
};
extern RenderLockType RenderLock;
using RenderLockGuard = std::lock_guard<RenderLockType>;

}  // namespace tsumugi
