// Setting up a frame animation of a character layer from its definition.
#pragma once

#include <cstdint>

namespace tsumugi {

// Animation `animation` (0 LayerCharacterA, 1 LayerCharacterB) takes its
// frames from menu script `entry`, which it remembers. False for another
// animation or when the script did not run.
bool SetupLayerAnimation(int animation, int32_t entry);

}  // namespace tsumugi
