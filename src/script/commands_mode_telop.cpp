// SetTelopMode and EndTelopMode: the caption picture over the scene, its
// fade in and out, and the telop mode around it.
#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/picture_archives.h"
#include "script/commands_message_internal.h"
#include "script/commands_mode.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {

StepResult CommandSetTelopMode(const ScriptCommandArgs& args) {
  // The loader takes the lock itself.
  LoadSpritePicture(args.i[0], TransitionPicture, TransitionMask, ScreenWidth, ScreenHeight);
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  telop.imageId = args.i[1];
  telop.alpha = 0;
  telop.y = LayerTable[LayerMessageText].y;
  GameMode = ModeTelop;
  LayerTable[LayerMessageWindow].state = 0;
  LayerTable[LayerMessageText].state = 0;
  WindowButtonLock = 1;
  if (args.i[2] == 0) {
    telop.state = LayerStateShown;
    telop.alpha = 255;
    return StepContinue;
  }
  // The frame update fades it up to the target and lets the script run on.
  telop.state = LayerStateFadeIn;
  telop.speed = message::FadeSpeedFor(args.i[2]);
  TransitionStart = Os().NowMs();
  ScriptRunning = 0;
  return StepStop;
}

StepResult CommandEndTelopMode(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerRecord& telop = LayerTable[LayerTelop];
  LayerRecord& text = LayerTable[LayerMessageText];
  text.y = telop.y;
  ScriptRunning = 0;
  GameMode = args.i[0];
  WindowButtonLock = 0;
  telop.state = LayerStateFadeOut;
  text.state = 0;
  text.speed = 0;
  if (args.i[1] == 0) {
    telop.state = 0;
    telop.alpha = 0;
    ScriptRunning = 1;
    return StepContinue;
  }
  telop.speed = message::FadeSpeedFor(args.i[1]);
  TransitionStart = Os().NowMs();
  return StepStop;
}

}  // namespace tsumugi
