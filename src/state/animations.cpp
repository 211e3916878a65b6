/*
 * Zeroed storage for both animation mechanisms; mode 0 is AnimeSlotStopped, so slots start idle.
 */
#include "state/animations.h"

namespace tsumugi {

AnimeSlotRecord AnimeSlot[kAnimeSlots] = {};
LayerAnimationRecord LayerAnimation[kLayerAnimations] = {};
LayerAnimationObject LayerAnimationObjects[kLayerAnimations] = {};

}  // namespace tsumugi
