/*
 * Rejects an index outside the layer animations, otherwise runs the entry with that index as
 * channel and remembers it even on failure.
 */
#include "system/layer_animation_setup.h"

#include "state/animations.h"
#include "system/menu_scripts.h"

namespace tsumugi {

bool SetupLayerAnimation(int animation, int32_t entry) {
  if (animation < 0 || animation >= kLayerAnimations) return false;
  const bool ran = RunMenuScript(entry, animation);
  LayerAnimationObjects[animation].entry = entry;
  return ran;
}

}  // namespace tsumugi
