// The screen cover: FadeOUT and FadeIN (plain), EffectFadeOut and
// EffectFadeIn (shaped by a rule picture).
#include <cstdint>

#include "common/render_lock.h"
#include "screen/picture_archives.h"
#include "script/commands_background.h"
#include "script/commands_background_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/settings.h"

namespace tsumugi {

using namespace background;

StepResult CommandFadeOUT(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t speed = args.i[1];
  const int32_t reveal = args.i[2];
  const int32_t source = args.i[3];
  RenderLockGuard lock(RenderLock);
  LayerRecord& cover = LayerTable[LayerScreenFade];
  // An opaque cover stays as it is: no picture is loaded and no wait begins, so a repeated FadeOUT
  // has no effect.
  if (cover.alpha == 255) return StepContinue;
  // This stores where the picture came from, not its number; CommandEffectFadeOut puts the picture
  // number in the same field.
  cover.imageId = source;
  if (source == 0) {
    LoadBackgroundInto(TransitionPicture, picture);
  } else {
    LoadSpritePicture(picture, TransitionPicture, TransitionMask, ScreenWidth, ScreenHeight);
  }
  cover.alpha = 0;
  WaitOn(LayerScreenFade);
  if (speed == 0) {
    cover.state = LayerStateShown;
    cover.alpha = 255;
    // Takes back the wait set just above, since a cover shown at once has no fade that could end
    // it.
    WaitLayer = 0;
    ScriptRunning = 1;
    return StepContinue;
  }
  // Comes before the reveal because it sets the wait, which StartBlockReveal does not. The reveal
  // then replaces the state and the looked-up speed: for speed 2 a plain fade gets 2800, a block
  // pattern the raw 2.
  StartTimedFade(cover, LayerStateFadeIn, FadeSpeedFor(speed), LayerScreenFade);
  if (reveal != BlockRevealColumns && reveal != BlockRevealRows) return StepContinue;
  // Both patterns run as the block reveal, which the stepper ends; the kind
  // is set here so that the pattern is the one asked for.
  StartBlockReveal(cover, reveal, speed);
  return StepContinue;
}

StepResult CommandFadeIN(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  RenderLockGuard lock(RenderLock);
  LayerRecord& cover = LayerTable[LayerScreenFade];
  // With no cover up there is nothing to fade, so the script is set running and no wait is left on
  // this layer.
  if (cover.state == 0) {
    ScriptRunning = 1;
    return StepContinue;
  }
  FadeOutOrHide(cover, speed, LayerScreenFade);
  return StepContinue;
}

StepResult CommandEffectFadeOut(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t rule = args.i[1];
  const int32_t step = args.i[2];
  const int32_t kindArgument = args.i[3];
  RenderLockGuard lock(RenderLock);
  LayerRecord& cover = LayerTable[LayerScreenFade];
  const int32_t kind = RuleKindFor(kindArgument, false, RuleFadeRecord.state);
  // Tested before the check for an existing cover, so the quick path replaces the picture even
  // when a cover is already up.
  if (ForwardRuleAtOnce(kindArgument, kind)) {
    ClearTransitionMask();
    LoadBackgroundInto(TransitionPicture, picture);
    cover.state = LayerStateShown;
    cover.alpha = 255;
    // Skipping keeps the picture number, as the fast-forward does.
    const bool skipOnly = SkipMode != 0 && UserSettings.EffectFlag != 1 &&
                          !CtrlCutsRuleEffect(kindArgument) && RuleKindSteps(kind, false);
    // With SkipMode on, EffectFlag 0 and Ctrl up, kind argument 1 keeps the picture number; with
    // Ctrl held the same call stores 0.
    cover.imageId = skipOnly ? picture : 0;
    return StepContinue;
  }
  if (cover.state != 0) return StepContinue;
  LoadBackgroundInto(TransitionPicture, picture);
  LoadRuleInto(RulePicture, rule);
  ClearTransitionMask();
  cover.imageId = picture;
  // The wipe runs in RuleFadeRecord while the script waits on LayerScreenFade, so both records
  // matter until it ends.
  ArmRuleRecord(RuleFadeRecord, rule, step, kind, 255);
  WaitOn(LayerScreenFade);
  return StepStop;
}

StepResult CommandEffectFadeIn(const ScriptCommandArgs& args) {
  const int32_t rule = args.i[0];
  const int32_t step = args.i[1];
  const int32_t kindArgument = args.i[2];
  RenderLockGuard lock(RenderLock);
  LayerRecord& cover = LayerTable[LayerScreenFade];
  const int32_t kind = RuleKindFor(kindArgument, true, RuleFadeRecord.state);
  if (UserSettings.EffectFlag == 1 || CtrlCutsRuleEffect(kindArgument) ||
      !RuleKindSteps(kind, true)) {
    cover.state = 0;
    cover.alpha = 0;
    cover.imageId = 0;
    return StepContinue;
  }
  // The cover layer's state is cleared before the wipe starts, and RuleFadeRecord carries the
  // wipe. TransitionPicture is not reloaded and keeps what the fade-out left there.
  cover.state = 0;
  cover.imageId = 0;
  if (SkipMode != 0) {
    cover.alpha = 0;
    return StepContinue;
  }
  LoadRuleInto(RulePicture, rule);
  ArmRuleRecord(RuleFadeRecord, rule, step, kind, 0);  // the threshold rises from the bottom
  WaitOn(LayerScreenFade);
  return StepStop;
}

}  // namespace tsumugi
