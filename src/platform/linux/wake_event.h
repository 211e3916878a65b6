// A wake-up that a signal handler may give: an eventfd that one thread waits
// on with a timeout and any thread (or handler) writes.
#pragma once

#include <chrono>

namespace tsumugi {

class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // Async-signal-safe. A wake-up given while nobody waits is kept for the
  // next wait.
  void Notify() const;
  // Waits until notified or the time has passed; takes the wake-up.
  void WaitFor(std::chrono::nanoseconds timeout) const;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// Notifies the event, given its file descriptor (from a signal handler).
void NotifyWakeFd(int fd);

}  // namespace tsumugi
