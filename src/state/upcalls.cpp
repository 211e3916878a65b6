/*
 * Forwards calls through a table of function pointers, so callers here need not know the routines
 * behind it. Each wrapper tests its pointer first, and an unset entry yields a fixed result or no
 * action.
 */
#include "state/upcalls.h"

namespace tsumugi {

UpcallTable Upcalls;

// With no stepper set, the fade reports that it is still running, so it does not pass for
// finished.
int CallStepLoadFade(LayerRecord& r) {
  return Upcalls.StepLoadFade != nullptr ? Upcalls.StepLoadFade(r) : TransitionRunning;
}

int CallStepTitleFade(LayerRecord& r) {
  return Upcalls.StepTitleFade != nullptr ? Upcalls.StepTitleFade(r) : TransitionRunning;
}

int CallStepSceneSkip(LayerRecord& r) {
  return Upcalls.StepSceneSkip != nullptr ? Upcalls.StepSceneSkip(r) : TransitionRunning;
}

// An unset poll gives false, the same answer as a poll that itself returns false.
bool CallPollMouseHover() { return Upcalls.PollMouseHover != nullptr && Upcalls.PollMouseHover(); }

void CallReturnToWindow(bool minimize, float width, float height) {
  if (Upcalls.ReturnToWindow != nullptr) Upcalls.ReturnToWindow(minimize, width, height);
}

void CallEnterFullScreen(bool scaled, float width, float height) {
  if (Upcalls.EnterFullScreen != nullptr) Upcalls.EnterFullScreen(scaled, width, height);
}

}  // namespace tsumugi
