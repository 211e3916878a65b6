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
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }
  bool try_lock() { return mutex_.try_lock(); }
  // Measured on the system clock: a steady-clock wait becomes a lock call
  // that ThreadSanitizer does not see, and a short timeout does not mind a
  // clock step.
  template <class Duration>
  bool try_lock_for(const Duration& timeout) {
    return mutex_.try_lock_until(std::chrono::system_clock::now() + timeout);
  }

 private:
  std::recursive_timed_mutex mutex_;
};
extern RenderLockType RenderLock;
using RenderLockGuard = std::lock_guard<RenderLockType>;

}  // namespace tsumugi
