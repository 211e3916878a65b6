#include "system/rchart.h"

#include <vector>

#include "common/definition_item.h"
#include "common/missing_file.h"

namespace tsumugi {

// No RChart can be set up yet, so its cover never runs.
int TickRChartTransition() { return 0; }

// The RChart's items and their keywords come with its screen; until then a
// definition is only looked for, and no item is placed or animated.
bool LoadRChartDefinition(int32_t entry) {
  std::vector<uint8_t> text;
  if (ReadDefinitionItem(entry, text) == DefinitionReadStatus::Missing)
    return DeferMissingFileError(MissingDefinitionArchive);
  return true;
}

bool AnimateRChartItems() { return true; }

}  // namespace tsumugi
