// The script part of a frame tick: one command, or the skip loop that runs
// every command up to the next one that stops.
#include "media/temp_movie_timers.h"
#include "platform/platform.h"
#include "screen/transition.h"
#include "script/interpreter.h"
#include "shell/frame_tick.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

constexpr int32_t kJpegMovieBackground = 0x800 | 0x1000;

}  // namespace

bool IsControlHeld() { return Os().IsKeyDown(VkControl); }

bool IsCurrentMessageRead() { return ReadTextAt(CurrentScriptNumber, MessageIndex) != 0; }

bool RunScriptFrame() {
  if (GameMode == ModeOptions || GameMode == ModeConfirm || ScriptRunning == 0) return true;
  if (TempMovieState.active != 0 && (LayerTable[LayerBackground].state & kJpegMovieBackground) != 0)
    TickTempMovieState();
  if ((SkipMode == 0 && !IsControlHeld()) || GameMode > ModeTextFree) {
    ExecuteScriptCommand();
    return true;
  }
  // Skipping, or Ctrl, in a text mode: an unread message stops a Ctrl skip.
  if (!IsCurrentMessageRead() && UserSettings.SkipReadTextOnly == 1 && IsControlHeld() &&
      ClickWaitCount != 0)
    return true;
  for (int32_t budget = kSkipLoopCommandBudget; budget > 0; --budget) {
    switch (ExecuteScriptCommand()) {
      case StepStop:
        if (ScriptRunning == 0) FinishTransition();
        return true;
      case StepContinue:
        if (ScriptRunning == 0) FinishTransition();
        break;
      case StepEndSkip:
        SkipMode = 0;
        RefreshMenuState(MenuStateSkipEnded);
        return true;
      case StepClick:
        AdvanceByClick();
        return true;
    }
  }
  return true;
}

}  // namespace tsumugi
