#include "platform/linux/wake_event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace tsumugi {

WakeEvent::WakeEvent() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent() {
  if (fd_ >= 0) close(fd_);
}

void NotifyWakeFd(int fd) {
  if (fd < 0) return;
  const uint64_t one = 1;
  // A full counter already wakes the waiter: nothing to do on EAGAIN.
  [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

void WakeEvent::Notify() const { NotifyWakeFd(fd_); }

void WakeEvent::WaitFor(std::chrono::nanoseconds timeout) const {
  if (timeout.count() < 0) timeout = std::chrono::nanoseconds(0);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
  timespec span{};
  span.tv_sec = static_cast<time_t>(seconds.count());
  span.tv_nsec = static_cast<long>((timeout - seconds).count());
  if (fd_ < 0) {
    // No eventfd to be had: a plain sleep, as the caller looks again anyway.
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
    return;
  }
  pollfd waiting{fd_, POLLIN, 0};
  // A signal cuts the wait short; the caller looks at what woke it.
  if (ppoll(&waiting, 1, &span, nullptr) > 0) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t taken = read(fd_, &count, sizeof count);
  }
}

}  // namespace tsumugi
