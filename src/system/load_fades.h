// The ends of the load fades and of the return to the title: a saved game
// restored, or the title script started again on a reset game.
#pragma once

#include "state/layers.h"

namespace tsumugi::transition {

// The load fade (bit 0x40000000 of the awaited record; WaitLayer 25 for the
// quick load) and the return to the title (0x80000000).
int StepLoadFade(LayerRecord& r);
int StepTitleFade(LayerRecord& r);

}  // namespace tsumugi::transition
