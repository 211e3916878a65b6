// The two resets of the game state: the full one of start-up, `Reset`, the
// fast-forward and the return to the title, and the lighter one of
// `Release`. Both run under RenderLock and are always true.
#pragma once

namespace tsumugi {

bool ResetGameState();
bool ReleaseMenuObjects();

}  // namespace tsumugi
