#include "screen/layer_table.h"

#include <cstring>

#include "platform/platform.h"
#include "state/layers.h"

namespace tsumugi {

int FadeLevelAt(uint32_t elapsedMs, int32_t speed) {
  // Single precision on purpose: the fade lengths (1608, 915, 569 and 413 ms
  // to the end of the standard fades) come from this rounding.
  const float factor = static_cast<float>(static_cast<double>(speed) / 10000.0);
  const float level = static_cast<float>(static_cast<int64_t>(elapsedMs)) * factor;
  if (!(level < 2147483647.0f)) return 2147483647;
  return static_cast<int>(level);
}

int FadeLevel(int32_t speed) { return FadeLevelAt(Os().NowMs() - TransitionStart, speed); }

void ClearLayerTable() { std::memset(LayerTable, 0, sizeof LayerTable); }

void ResetLayerTables() {
  constexpr int kQuickSaveRecord = 25;
  const LayerRecord kept = LayerTable[kQuickSaveRecord];
  std::memset(LayerTable, 0, sizeof LayerTable);
  std::memset(AuxLayerTable, 0, sizeof AuxLayerTable);
  if (kept.imageId != 0) {
    LayerTable[kQuickSaveRecord] = kept;
    LayerTable[kQuickSaveRecord].state = 0;
  }
}

}  // namespace tsumugi
