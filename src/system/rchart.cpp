#include "system/rchart.h"

namespace tsumugi {

// No RChart can be set up yet, so its cover never runs.
int TickRChartTransition() { return 0; }

}  // namespace tsumugi
