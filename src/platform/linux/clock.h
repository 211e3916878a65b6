// The real clock: milliseconds of the monotonic clock (time since boot),
// truncated to 32 bits so that it wraps like the tick counter the game logic
// was written against.
#pragma once

#include <cstdint>

namespace tsumugi {

uint32_t MonotonicMs();

// Plain sleep of the calling thread (interrupted sleeps are resumed).
void SleepThreadMs(uint32_t ms);

}  // namespace tsumugi
