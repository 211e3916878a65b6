// The few calls that a lower folder makes into a higher one. The folders
// stand on each other (a folder includes only those below it), but some of
// the game's routines are mutual: a fade stepped by the screen ends by
// restoring a saved game or restarting the title script; the confirmation
// box refreshes the hover of the screen under it; a folder of the game disc
// opened in full screen first returns to the window. The floors that own
// those routines hand them in once, before the engine starts
// (InstallUpcalls in the shell). A call that is not installed does nothing
// (the fades keep running).
#pragma once

#include "state/layers.h"

namespace tsumugi {

struct UpcallTable {
  // The system screens' ends of the load fades and of the return to the
  // title, and the script's end of a movie background's scene skip: each
  // returns what the transition stepper returns.
  int (*StepLoadFade)(LayerRecord& r) = nullptr;
  int (*StepTitleFade)(LayerRecord& r) = nullptr;
  int (*StepSceneSkip)(LayerRecord& r) = nullptr;
  // The input router: the hover of the current screen at the pointer.
  bool (*PollMouseHover)() = nullptr;
  // The window procedure: full screen left for a window of width x height
  // (minimised when asked).
  void (*ReturnToWindow)(bool minimize, float width, float height) = nullptr;
  // The window procedure: the window made full screen, plain at width x
  // height or the scaled 1280x720 picture.
  void (*EnterFullScreen)(bool scaled, float width, float height) = nullptr;
};
extern UpcallTable Upcalls;

// The calls through the table; without an installed routine the fades
// report that they still run and the others do nothing.
int CallStepLoadFade(LayerRecord& r);
int CallStepTitleFade(LayerRecord& r);
int CallStepSceneSkip(LayerRecord& r);
bool CallPollMouseHover();
void CallReturnToWindow(bool minimize, float width = 800.0f, float height = 600.0f);
void CallEnterFullScreen(bool scaled, float width, float height);

}  // namespace tsumugi
