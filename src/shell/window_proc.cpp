#include "shell/window_proc.h"

#include "common/game_state.h"

namespace tsumugi {

void MainWindowProc(const PlatformEvent& event) {
  switch (event.kind) {
    case EventKind::Quit:
      QuitFlag = 1;
      break;
    case EventKind::CloseRequest:
      // Without the on-screen confirmation box a close request is taken as
      // the confirmed quit; it is ignored while minimised or while the box is
      // open, as it will be once the box asks first.
      if (!Os().IsMinimized() && GameMode != ModeConfirm) QuitFlag = 1;
      break;
    default:
      break;
  }
}

}  // namespace tsumugi
