// The scene skip: runs the script forward from ScriptPointer to its EndSkip
// marker, applying only the commands that leave lasting state (title, flags,
// unlocks, branches and script jumps).
#pragma once

#include "state/layers.h"

namespace tsumugi {

// A script that jumps back and forth without ever reaching EndSkip stops
// after this many LoadScript jumps, as if the buffer had ended.
inline constexpr int kSceneSkipMaxJumps = 512;

// True when EndSkip was reached (ScriptPointer on its ';'); false when the
// buffer ended first (ScriptPointer at its end) or the jump limit was hit.
bool SkipSceneToEndSkip();

namespace transition {

// The transition state of a movie background's scene skip (bits 0x800 and
// 0x1000 of the awaited record): the fade to black, then the scene passed
// over, the scene's message marked read and the script run on at EndSkip.
int StepSceneSkip(LayerRecord& r);

}  // namespace transition
}  // namespace tsumugi
