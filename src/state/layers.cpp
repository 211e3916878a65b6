/*
 * Storage for the scene, zeroed at start: state 0 is LayerStateHidden and WaitLayer 0 is WaitNone.
 */
#include "state/layers.h"

namespace tsumugi {

LayerRecord LayerTable[kLayerTableSize];
LayerRecord AuxLayerTable[kAuxLayerTableSize];
int32_t WaitLayer = 0;
uint32_t TransitionStart = 0;
int32_t BlockRevealKind = 0;
ModeFlagButtonRecord ModeFlagButton{};
uint8_t SlideShowRunning = 0;

}  // namespace tsumugi
