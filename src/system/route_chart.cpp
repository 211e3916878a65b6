#include "system/route_chart.h"

namespace tsumugi {

// The chart records and their definition reader join here with the route
// chart screen; until then there is nothing to clear or load.
bool LoadChartDefinition(int32_t) { return true; }

}  // namespace tsumugi
