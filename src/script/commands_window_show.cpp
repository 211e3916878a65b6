// HideMessageWindow and ShowMessageWindow: the window goes away with its
// name and text, keeping its strip of buttons, and comes back with it.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_message_internal.h"
#include "script/commands_window.h"
#include "script/commands_window_internal.h"
#include "script/window_layout.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "system/options_screen.h"

namespace tsumugi {

using namespace window;

StepResult CommandHideMessageWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  // Copied before either path below zeroes the strip's state, so the copy still holds the state
  // the strip had. There is one slot, and each hide overwrites it.
  AuxLayerTable[AuxSavedWindowButtonB] = LayerTable[kStripRecord];
  LayerRecord& window = LayerTable[LayerMessageWindow];
  LayerRecord& geometry = AuxLayerTable[AuxWindowGeometry];
  if (args.i[0] == 0) {
    window.state = 0;
    window.alpha = 0;
    LayerTable[LayerNameWindow].state = 0;
    LayerTable[LayerMessageText].state = 0;
    LayerTable[kQuickSaveNotice].state = 0;
    LayerTable[kStripRecord].state = 0;
    // The fade path leaves this state alone and clears just imageId; ChangeWindow does nothing
    // while the state is 0.
    geometry.state = 0;
    geometry.imageId = 0;
    return StepContinue;
  }
  // The window, its name and its text fade out together.
  window.state = LayerStateFadeOut;
  // The speed goes to the group's record, not to window.speed, because the wait below is on the
  // whole group.
  AuxLayerTable[AuxWindowGroupFade].speed = message::FadeSpeedFor(args.i[0]);
  TransitionStart = Os().NowMs();
  for (int index : {kStripRecord, kQuickSaveNotice, kQuickSaveFlash, kKind20Piece})
    LayerTable[index].state = 0;
  geometry.imageId = 0;
  WaitLayer = WaitWindowGroupFade;
  ScriptRunning = 0;
  return StepStop;
}

StepResult CommandShowMessageWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  // This replaces the entire record, so it comes before RestoreWindowButtonStrip; done later, it
  // would undo any change that call makes to the strip.
  LayerTable[kStripRecord] = AuxLayerTable[AuxSavedWindowButtonB];
  ApplyWindowColor();
  RestoreWindowButtonStrip(args.i[1]);
  LayerTable[LayerClickIcon].height = kClickIconHeight;
  if (args.i[0] == 0) {
    ShowWindowAtOnce();
    return StepContinue;
  }
  // Needs a speed other than 0, which the branch above ensures. It also sets WaitLayer and clears
  // ScriptRunning.
  StartWindowFadeIn(args.i[0]);
  return StepStop;
}

}  // namespace tsumugi
