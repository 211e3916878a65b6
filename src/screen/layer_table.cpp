#include "screen/layer_table.h"

#include <cstring>

namespace tsumugi {

LayerRecord LayerTable[kLayerTableSize];
LayerRecord AuxLayerTable[kAuxLayerTableSize];
int32_t WaitLayer = 0;
uint32_t TransitionStart = 0;

void ClearLayerTable() { std::memset(LayerTable, 0, sizeof LayerTable); }

}  // namespace tsumugi
