// The RChart screen (GameMode 65-68).
#pragma once

#include <cstdint>

namespace tsumugi {

// The RChart's own cover fades in modes 65, 66 and 68, by the cover's state.
int TickRChartTransition();

// The items of RChart definition `entry`. False after a missing definition
// archive was reported (once the caller's lock is released).
bool LoadRChartDefinition(int32_t entry);
// Starts the items' entrance animation. True.
bool AnimateRChartItems();

}  // namespace tsumugi
