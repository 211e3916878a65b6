/*
 * Fills the shared Upcalls table with function pointers, so code that includes only the table's
 * header can reach these routines. Running it again merely stores the same pointers.
 */
#include "shell/upcalls.h"

#include "script/scene_skip.h"
#include "shell/pointer_input.h"
#include "shell/window_proc.h"
#include "state/upcalls.h"
#include "system/load_fades.h"

namespace tsumugi {

void InstallUpcalls() {
  Upcalls.StepLoadFade = &transition::StepLoadFade;
  Upcalls.StepTitleFade = &transition::StepTitleFade;
  Upcalls.StepSceneSkip = &transition::StepSceneSkip;
  Upcalls.PollMouseHover = &PollMouseHover;
  Upcalls.ReturnToWindow = &ReturnToWindow;
  Upcalls.EnterFullScreen = &EnterFullScreen;
}

}  // namespace tsumugi
