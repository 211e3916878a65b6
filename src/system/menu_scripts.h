// The menu scripts: entries of the definition archive whose commands fill
// the menu tables, the animation frames and the load lists.
#pragma once

#include <cstdint>

namespace tsumugi {

// Runs menu script `entry`; `channel` names the animation slot or layer
// animation that frame keywords fill. False when the definition archive is
// missing (reported) or the script was not run.
bool RunMenuScript(int32_t entry, int32_t channel);

}  // namespace tsumugi
