// The scene skip: runs the script forward from ScriptPointer to its EndSkip
// marker, applying only the commands that leave lasting state (title, flags,
// unlocks, branches and script jumps).
#pragma once

namespace tsumugi {

// A script that jumps back and forth without ever reaching EndSkip stops
// after this many LoadScript jumps, as if the buffer had ended.
inline constexpr int kSceneSkipMaxJumps = 512;

// True when EndSkip was reached (ScriptPointer on its ';'); false when the
// buffer ended first (ScriptPointer at its end) or the jump limit was hit.
bool SkipSceneToEndSkip();

}  // namespace tsumugi
