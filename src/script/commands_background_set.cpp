// SetBackGround, EraseBackGround, ChangeBackGround, EffectBackGround and
// ScrollBackGround.
#include <cstdint>

#include "common/render_lock.h"
#include "screen/layer_table.h"
#include "script/commands_background.h"
#include "script/commands_background_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {

using namespace background;

namespace {

// SetBackGround decodes this picture again each time, even when its number is already the one
// shown.
constexpr int32_t kBlankPicture = 8;

}  // namespace

StepResult CommandSetBackGround(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t speed = args.i[1];
  RenderLockGuard lock(RenderLock);
  LayerRecord& background = LayerTable[LayerBackground];
  // A hidden layer shows nothing, whatever its imageId says: the picture is
  // decoded then too (the layer starts hidden with imageId 0).
  const bool alreadyShown = background.state != 0 && background.imageId == picture;
  if (!alreadyShown || picture == kBlankPicture) LoadBackgroundInto(BackgroundPicture, picture);
  // Must follow the comparison above: set earlier, the number would always match and a visible
  // layer would never get its new picture.
  background.imageId = picture;
  // The fade starts from 0 even when the same picture is already on screen and was not decoded
  // again.
  background.alpha = 0;
  ClearJpegBackground();
  if (speed == 0) {
    background.state = LayerStateShown;
    background.alpha = 255;
    return StepContinue;
  }
  // Any speed but 0 fades in; 4 and the values outside 1-4 at 6200.
  StartTimedFade(background, LayerStateFadeIn, FadeSpeedFor(speed), LayerBackground);
  return StepContinue;
}

StepResult CommandEraseBackGround(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  RenderLockGuard lock(RenderLock);
  LayerRecord& background = LayerTable[LayerBackground];
  // The number goes at once while the pixels stay in BackgroundPicture for the fade. A later
  // SetBackGround of the erased picture, unless it is number 0, then finds no match and decodes
  // it.
  background.imageId = 0;
  FadeOutOrHide(background, speed, LayerBackground);
  return StepContinue;
}

StepResult CommandChangeBackGround(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t speed = args.i[1];
  const int32_t reveal = args.i[2];
  RenderLockGuard lock(RenderLock);
  ClearTransitionMask();
  ClearJpegBackground();
  LoadBackgroundInto(TransitionPicture, picture);
  // LayerBackground takes the new number as soon as the change starts, although
  // LayerSecondBackground does the fading. PickRandomBackground compares against this number, so
  // it already avoids the incoming picture.
  LayerTable[LayerBackground].imageId = picture;
  StartSecondBackgroundCrossFade(speed);
  if (speed == 0) return StepContinue;
  LayerRecord& second = LayerTable[LayerSecondBackground];
  // Returning here keeps the plain cross-fade started above, wait included; only the block pattern
  // is dropped.
  if (CtrlHeld() || SkipMode != 0) return StepContinue;
  if (reveal < BlockRevealColumns || reveal > 3) return StepContinue;
  // The reveal's shift: the faster the speed argument, the smaller.
  const int64_t shiftBase = reveal == 3 ? 4 : 3;
  // At speed 1, reveal 3 gives 4 - 1 = 3 and a lower pattern 3 - 1 = 2. The subtraction runs in 64
  // bits because 3 minus INT32_MIN would overflow an int32.
  StartBlockReveal(second, reveal, SaturatedField(shiftBase - speed));
  return StepContinue;
}

StepResult CommandEffectBackGround(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t rule = args.i[1];
  const int32_t step = args.i[2];
  const int32_t kindArgument = args.i[3];
  RenderLockGuard lock(RenderLock);
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  // Read before ArmRuleRecord overwrites wipe.state, since an argument outside 0-4 falls back to
  // the kind stored there.
  const int32_t kind = RuleKindFor(kindArgument, false, wipe.state);
  const bool quick = ForwardRuleAtOnce(kindArgument, kind);
  LoadBackgroundInto(TransitionPicture, picture);
  LayerTable[LayerBackground].imageId = picture;
  if (quick) {
    // No wipe will bring the new picture over, so it is copied into BackgroundPicture here. The
    // layer's state and alpha are not touched, so a hidden background stays hidden.
    CopyTransitionToBackground();
    return StepContinue;
  }
  LoadRuleInto(RulePicture, rule);
  ClearTransitionMask();
  ArmRuleRecord(wipe, rule, step, kind, 255);  // the threshold falls from the top
  WaitOn(LayerRuleTransition);
  return StepStop;
}

StepResult CommandScrollBackGround(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  const int32_t direction = args.i[1];
  const int32_t step = args.i[2];
  RenderLockGuard lock(RenderLock);
  LayerRecord& background = LayerTable[LayerBackground];
  // The slide ends only by reaching the edge: a direction the slide does not
  // know or a step that does not move would never end.
  if (EffectsAtOnce() || direction < 0 || direction > 3 || step <= 0) {
    LoadBackgroundInto(BackgroundPicture, picture);
    background.imageId = picture;
    return StepContinue;
  }
  LoadBackgroundInto(TransitionPicture, picture);
  background.imageId = picture;
  // The slide is split over two records: the state and the wait belong to LayerBackground, while
  // position, direction and step are kept in LayerSecondBackground.
  background.state = LayerStateSlide;
  LayerRecord& slide = LayerTable[LayerSecondBackground];
  slide.x = 0;
  slide.y = 0;
  // Alpha serves as the direction code here, not as opacity: direction 0 is stored as 1 and
  // direction 3 as 4.
  slide.alpha = direction + 1;  // SlideFromRight .. SlideFromBottom
  slide.speed = step;
  switch (direction) {
    case 0:
      // The picture starts just past the right edge with no width, so none of it shows yet.
      // Direction 1 instead keeps x at 0 and moves the source offset to the far edge.
      slide.x = ScreenWidth;
      slide.width = 0;
      slide.srcX = 0;
      slide.srcY = 0;
      break;
    case 1:
      slide.srcX = ScreenWidth;
      slide.width = 0;
      slide.srcY = 0;
      break;
    case 2:
      slide.srcX = 0;
      slide.srcY = ScreenHeight;
      break;
    // Only direction 3 gets here, because the range test above has turned away all values outside
    // 0-3.
    default:
      slide.y = ScreenHeight;
      slide.srcX = 0;
      slide.srcY = 0;
      break;
  }
  WaitOn(LayerBackground);
  return StepStop;
}

}  // namespace tsumugi
