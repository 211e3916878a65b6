/*
 * Sets a layer's speed to an animation's endCount - 1; bad indices, layer 0 included, change
 * nothing.
 */
#include "screen/layer_animation.h"

namespace tsumugi {

void SkipLayerAnimationToEnd(int animation, int layer) {
  if (animation < 0 || animation >= kLayerAnimations) return;
  if (layer <= 0 || layer >= kLayerTableSize) return;
  LayerTable[layer].speed = LayerAnimation[animation].endCount - 1;
}

}  // namespace tsumugi
