// The screen effects (shakes, jitter, inversion) and the timed wait.
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_background_internal.h"
#include "script/commands_object.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

// Starts a screen effect or a timed pause by filling the one LayerEffect record and waiting on it,
// so the later command takes the record over from the earlier. In both cases alpha holds a clock
// time: the start of an effect, but the end of a wait.
constexpr int32_t kEffectStates[4] = {LayerStateShakeVertical, LayerStateShakeHorizontal,
                                      LayerStateJitter, LayerStateInvert};
constexpr int32_t kAmplitudes[3] = {4, 8, 16};

bool Skipping() { return SkipMode != 0 || background::CtrlHeld(); }

}  // namespace

StepResult CommandSetEffect(const ScriptCommandArgs& args) {
  const int32_t kind = args.i[0];
  const int32_t amplitude = args.i[1];
  RenderLockGuard lock(RenderLock);
  LayerRecord& effect = LayerTable[LayerEffect];
  effect = {};
  effect.state = kind >= 0 && kind < 4 ? kEffectStates[kind] : 0;
  // Strength 2 gives 16; a strength outside the table gives 0 without cancelling the effect.
  effect.x = amplitude >= 0 && amplitude < 3 ? kAmplitudes[amplitude] : 0;
  effect.y = args.i[2];
  effect.alpha = static_cast<int32_t>(Os().NowMs());
  background::WaitOn(LayerEffect);
  // A kind that names no effect would leave a wait nothing ends.
  const bool cancelled = effect.state == 0 || (NoSkipSection == 0 && Skipping());
  // Undoes the wait just set up, so the script runs on at once.
  if (cancelled) {
    effect.state = 0;
    WaitLayer = WaitNone;
    ScriptRunning = 1;
  }
  return StepContinue;
}

StepResult CommandSetWait(const ScriptCommandArgs& args) {
  if (Skipping()) return StepContinue;
  LayerRecord& effect = LayerTable[LayerEffect];
  effect.state = LayerStateTimedWait;
  // A deadline: at clock 10000, an argument of 500 stores 10500.
  effect.alpha = static_cast<int32_t>(Os().NowMs() + static_cast<uint32_t>(args.i[0]));
  background::WaitOn(LayerEffect);
  // Must precede the change to ModeTimedWait, or the mode to return to is lost.
  SavedGameMode = GameMode;
  if (args.i[1] != 0) ClickWaitCount = args.i[1];
  GameMode = ModeTimedWait;
  return StepContinue;
}

}  // namespace tsumugi
