#include "shell/window_proc.h"

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "script/scene_viewer.h"
#include "shell/pointer_input.h"
#include "shell/pointer_input_internal.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/confirm_box_open.h"
#include "system/game_commands.h"

namespace tsumugi {
namespace {

// A click while skipping in a text mode only ends the skip.
bool EndSkipByClick() {
  if (SkipMode == 0 || (GameMode != ModeText && GameMode != ModeTextFree)) return false;
  LayerTable[pointer::kButtonHighlight].state = 0;
  SkipMode = 0;
  RefreshMenuState(MenuStateSkipOrAuto);
  return true;
}

void CloseRequested() {
  // Never closes by itself: the confirmation decides. Ignored while the box
  // is up or the window is minimised.
  if (GameMode == ModeConfirm || Os().IsMinimized()) return;
  OpenConfirmBox(ConfirmQuitGame, 0);
}

void Wheel(int delta) {
  if (delta > 0) {
    if (GameMode == ModeSceneViewer)
      StepBackView();
    else
      RunGameCommand(CommandHistoryBack);
  } else if (GameMode == ModeSceneViewer) {
    CountDownViewerWait();
  } else {
    RunGameCommand(CommandHistoryForward);
  }
}

}  // namespace

void MainWindowProc(const PlatformEvent& event) {
  switch (event.kind) {
    case EventKind::Quit:
      QuitFlag = 1;
      break;
    case EventKind::Activate:
      // Focus that arrives while minimised is no activation.
      ActivateMainWindow(!Os().IsMinimized());
      break;
    case EventKind::Deactivate:
      ActivateMainWindow(false);
      break;
    case EventKind::CloseRequest: {
      // Each input below reads and changes game state that the render thread
      // shares. (The activation takes the lock itself, after its settling sleep.)
      RenderLockGuard lock(RenderLock);
      CloseRequested();
      break;
    }
    case EventKind::KeyUp:
      EnterKeyReleased = 1;
      break;
    case EventKind::LButtonDown: {
      RenderLockGuard lock(RenderLock);
      if (!EndSkipByClick()) HandleLeftClick(MousePosition.x, MousePosition.y);
      break;
    }
    case EventKind::RButtonDown: {
      RenderLockGuard lock(RenderLock);
      if (!EndSkipByClick()) HandleRightClick(MousePosition.x, MousePosition.y);
      break;
    }
    case EventKind::Wheel: {
      RenderLockGuard lock(RenderLock);
      Wheel(event.wheelDelta);
      break;
    }
    default:
      break;
  }
}

}  // namespace tsumugi
