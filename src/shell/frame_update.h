// The per-frame updates of the main thread, run once per frame tick before
// the script step.
#pragma once

namespace tsumugi {

// False when the rest of the tick's frame work was skipped (a screen that
// has its own updates, a transition that ended this frame, ...).
bool UpdateFrame();
// What moves by time outside the running transition, in its fixed order (the
// slide show, the telops, the countdown sound, the route chart's fades, the
// character-mode change, the custom menu's opening). Always true.
bool UpdateTimedVisuals();

}  // namespace tsumugi
