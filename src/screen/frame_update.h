// The per-frame updates of the main thread, run once per frame tick before
// the script step.
#pragma once

namespace tsumugi {

// False when the rest of the tick's frame work was skipped (a screen that
// has its own updates, a transition that ended this frame, ...).
bool UpdateFrame();

}  // namespace tsumugi
