#include "screen/layer_animation.h"

namespace tsumugi {

// No animation definition has frames until the screen definitions' animation
// keyword fills them, so there is no last frame to move to.
void SkipLayerAnimationToEnd(int /*animation*/, int /*layer*/) {}

}  // namespace tsumugi
