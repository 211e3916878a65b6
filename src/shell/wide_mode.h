// Whether the scaled 1280x720 full screen may be used. Blocked on a 4:3 or
// 5:4 desktop (set at start-up with the desktop size) and when the presenter
// cannot make its 800x600 frame texture.
#pragma once

#include "state/presentation.h"

namespace tsumugi {

void BlockWideMode();

}  // namespace tsumugi
