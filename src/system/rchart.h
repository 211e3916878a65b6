// The RChart screen (GameMode 65-68).
#pragma once

namespace tsumugi {

// The RChart's own cover fades in modes 65, 66 and 68, by the cover's state.
int TickRChartTransition();

}  // namespace tsumugi
