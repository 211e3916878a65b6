// The route chart screen.
#pragma once

#include <cstdint>

namespace tsumugi {

// Clears the chart's records and loads screen definition `entry`.
bool LoadChartDefinition(int32_t entry);

}  // namespace tsumugi
