#pragma once

namespace tsumugi {

// One frame tick of the main loop (33 ms period measured from its start).
bool RunFrameTick();

}  // namespace tsumugi
