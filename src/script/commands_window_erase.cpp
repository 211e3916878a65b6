// EraseWindow and EraseMessageWindow: the window taken down with its layout,
// alone or together with its name and text.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_message_internal.h"
#include "script/commands_window.h"
#include "script/commands_window_internal.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/window_layout.h"

namespace tsumugi {
namespace {

using namespace window;

void ClearWindowEx() {
  AuxLayerTable[AuxWindowGeometry].state = 0;
  AuxLayerTable[AuxWindowGeometry].imageId = 0;
}

// What both commands do as a fade starts: the buttons and pieces go at once.
void HidePiecesForFadeOut() {
  for (int index : {kStripRecord, kQuickSaveNotice, kKind20Piece, kQuickSaveFlash})
    LayerTable[index].state = 0;
  AuxLayerTable[AuxWindowGeometry].imageId = 0;
  FontPosition.set = 0;
  TransitionStart = Os().NowMs();
  ScriptRunning = 0;
}

}  // namespace

StepResult CommandEraseWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& window = LayerTable[LayerMessageWindow];
  if (window.state == 0) return StepContinue;
  if (args.i[0] == 0) {
    window.state = 0;
    window.alpha = 0;
    for (int index : {kQuickSaveNotice, kStripRecord, kKind20Piece, kQuickSaveFlash})
      LayerTable[index].state = 0;
    ClearWindowEx();
    ClearWindowLayout();
    ModeFlagButton.enabled = 0;
    FontPosition.set = 0;
    return StepContinue;
  }
  // Only the window fades; the name window and the text stay.
  window.state = LayerStateFadeOut;
  window.speed = message::FadeSpeedFor(args.i[0]);
  HidePiecesForFadeOut();
  WaitLayer = LayerMessageWindow;
  return StepStop;
}

StepResult CommandEraseMessageWindow(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& window = LayerTable[LayerMessageWindow];
  if (window.state == 0) return StepContinue;
  if (args.i[0] == 0 || SkipMode != 0 || UserSettings.EffectFlag != 0) {
    for (int index : {LayerMessageWindow, LayerNameWindow}) {
      LayerTable[index].state = 0;
      LayerTable[index].alpha = 0;
    }
    LayerTable[LayerMessageText].state = 0;
    LayerTable[kQuickSaveNotice].state = 0;
    LayerTable[kStripRecord].state = 0;
    ClearWindowEx();
    ClearWindowLayout();
    FontPosition.set = 0;
    return StepContinue;
  }
  window.state = LayerStateFadeOut;
  AuxLayerTable[AuxWindowGroupFade].speed = message::FadeSpeedFor(args.i[0]);
  HidePiecesForFadeOut();
  WaitLayer = WaitWindowGroupFade;
  return StepStop;
}

}  // namespace tsumugi
