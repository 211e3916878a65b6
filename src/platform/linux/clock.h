// The real clock: milliseconds of the monotonic clock (time since boot),
// truncated to 32 bits so that it wraps like the tick counter the game logic
// was written against.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tsumugi {

uint32_t MonotonicMs();

// Plain sleep of the calling thread (interrupted sleeps are resumed).
void SleepThreadMs(uint32_t ms);

// The wall clock broken down in the local time zone.
LocalDateTime LocalTimeNow();

}  // namespace tsumugi
