#include "screen/compositor.h"

namespace tsumugi {

void ComposeSceneFrame() {
  // The layer composition is not written yet: until it is, the FrameBuffer
  // keeps whatever was last put there and the presenter shows that.
}

}  // namespace tsumugi
