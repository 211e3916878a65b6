#include "system/rchart.h"

#include <vector>

#include "common/definition_archive.h"
#include "common/missing_file.h"

namespace tsumugi {

// No RChart can be set up yet, so its cover never runs.
int TickRChartTransition() { return 0; }

// The RChart's items and their keywords come with its screen; until then a
// definition is only looked for, and no item is placed or animated.
bool LoadRChartDefinition(int32_t entry) {
  ScreenDefinition text;
  if (!OpenScreenDefinition(entry, text, MissingDefinitionReport::Silent))
    return DeferMissingFileError(MissingDefinitionArchive);
  return true;
}

bool AnimateRChartItems() { return true; }

}  // namespace tsumugi
