#include "shell/wide_mode.h"

namespace tsumugi {

uint8_t WideModeBlocked = 0;

bool IsWideModeBlocked() { return WideModeBlocked != 0; }

void BlockWideMode() { WideModeBlocked = 1; }

}  // namespace tsumugi
