// The transition stepper: advances the one transition the script waits on
// (WaitLayer) once per frame tick, puts its record into its end state and
// lets the script run again; and the two ways of cutting it short, by a
// click and by the skip paths. All three run on the main thread.
#pragma once

#include <cstdint>

#include "state/layers.h"

namespace tsumugi {

// One step of the running transition: TransitionIdle, TransitionRunning or
// TransitionFinished (state/layers.h).
int StepTransition();
// A left click in a text mode. False when nothing was pending; true
// otherwise, also when the pending transition cannot be cut short.
bool FinishTransitionOnClick();
// The skip paths and the no-effects option. False when WaitLayer is 0 or in
// the RChart modes (65-68).
bool FinishTransition();

}  // namespace tsumugi
