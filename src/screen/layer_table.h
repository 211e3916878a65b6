// Fade levels and the resets of the layer tables (state/layers.h).
#pragma once

#include <cstdint>

#include "state/layers.h"

namespace tsumugi {

// The level of the running fade: trunc(single(elapsed ms since
// TransitionStart) * single(speed / 10000)). Elapsed time is taken with
// 32-bit wrap-around. A fade in ends at the first step whose level exceeds
// 255, a fade out when 255 minus the level is negative.
int FadeLevel(int32_t speed);
// The same for a given elapsed time (the arithmetic without the clock).
int FadeLevelAt(uint32_t elapsedMs, int32_t speed);

// A record field stepped by a value from a script, held inside int32 so
// that a huge step cannot overflow.
inline int32_t SaturatedField(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// Zeroes the whole LayerTable.
void ClearLayerTable();
// The reset of the return to title: both tables zeroed, except that
// LayerTable record 25 survives (with state 0) while it holds the
// quick-save flag in its imageId.
void ResetLayerTables();

}  // namespace tsumugi
