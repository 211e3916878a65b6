// The one lock of the program: re-entrant, held by the render thread for
// each whole frame and by the main thread around every change it reads.
#pragma once

#include <chrono>
#include <mutex>

namespace tsumugi {

// The render thread asks for it with a timeout so that it can see its stop
// flag while the main thread holds the lock (the thread is joined then).
class RenderLockType {
 public:
  void lock() {
    mutex_.lock();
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

 private:
  static int& HoldDepth() {
    static thread_local int depth = 0;
    return depth;
  }
  std::recursive_timed_mutex mutex_;
};
extern RenderLockType RenderLock;
using RenderLockGuard = std::lock_guard<RenderLockType>;

}  // namespace tsumugi
