#include "screen/layer_animation.h"

namespace tsumugi {

// The animation definitions are filled by the screen definitions' animation
// keyword, which comes with the animation commands. Until then no definition
// has frames, so there is nothing to step and the layer keeps its picture.
bool StepLayerAnimation(LayerRecord& /*layer*/, int /*animation*/, PictureBuffer& /*colour*/,
                        PictureBuffer& /*mask*/) {
  return true;
}

}  // namespace tsumugi
