// The menu scripts: definition entries whose commands fill the menu tables.
#pragma once

#include <cstdint>

namespace tsumugi {

// Runs definition entry `entry` for `channel` (0 the menus, else the
// animation slot or layer animation it fills). True at the script's end.
// The tables are not cleared here: the callers clear what they need.
bool RunMenuScript(int32_t entry, int32_t channel);

}  // namespace tsumugi
