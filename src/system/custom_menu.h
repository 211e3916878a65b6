// The custom menu screen (GameMode 64).
#pragma once

#include <cstdint>

namespace tsumugi {

// Opens custom menu `entry`: the entry is kept in LayerMessageWindow's
// imageId (a saved game reopens it), the MenuSlot table cleared, GameMode 64.
bool OpenCustomMenu(int32_t entry);

}  // namespace tsumugi
