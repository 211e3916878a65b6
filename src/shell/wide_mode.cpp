/*
 * Sets a one-way latch: blocking twice changes nothing, and nothing here clears it.
 */
#include "shell/wide_mode.h"

namespace tsumugi {

void BlockWideMode() { WideModeBlocked = 1; }

}  // namespace tsumugi
