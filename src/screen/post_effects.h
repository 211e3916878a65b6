// The screen effects of LayerEffect, applied to the finished frame: the
// vertical and horizontal shakes, the jitter and the inversion.
#pragma once

#include <cstdint>

namespace tsumugi {

// The jitter's direction of the last frame (0-3); the next differs from it.
extern int32_t LastJitterDirection;

// The last step of the scene composition. Works on a copy of its own, so a
// masked transition's TransitionMask survives a shake. Always true.
bool ApplyPostEffects();

}  // namespace tsumugi
