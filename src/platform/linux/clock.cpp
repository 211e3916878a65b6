/*
 * Wraps the POSIX monotonic clock, wall clock and sleep in plain functions that keep no state
 * between calls.
 */
#include "platform/linux/clock.h"

#include <time.h>

#include <cerrno>

namespace tsumugi {

uint32_t MonotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  // The sum is made in 64 bits before the cut to 32, so the result wraps at 2^32 ms, about 49.7
  // days.
  return static_cast<uint32_t>(ms);
}

void SleepThreadMs(uint32_t ms) {
  timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  // nanosleep writes the time still left back into wait, so an interruption does not restart the
  // full span.
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

LocalDateTime LocalTimeNow() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  const time_t seconds = now.tv_sec;
  if (::localtime_r(&seconds, &local) == nullptr) return {};
  LocalDateTime t;
  // tm counts years from 1900 and months from 0: 124 and 3 become 2024 and 4.
  t.year = static_cast<uint16_t>(local.tm_year + 1900);
  t.month = static_cast<uint16_t>(local.tm_mon + 1);
  t.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
  t.day = static_cast<uint16_t>(local.tm_mday);
  t.hour = static_cast<uint16_t>(local.tm_hour);
  t.minute = static_cast<uint16_t>(local.tm_min);
  // A leap second reads as the last second of its minute.
  t.second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  t.milliseconds = static_cast<uint16_t>(now.tv_nsec / 1000000L);
  return t;
}

}  // namespace tsumugi
