// The resets, running several commands at once, and the end of the program.
#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "script/commands_flow.h"
#include "script/game_reset.h"
#include "script/interpreter.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "system/confirm_box_open.h"

namespace tsumugi {
namespace {

// Commands ReadScript may still run in the current outermost ReadScript.
int32_t ReadScriptBudget = 0;
int ReadScriptNesting = 0;

bool IsIdleMode(int32_t mode) {
  return mode == ModeOptions || mode == ModeSaveScreen || mode == ModeLoadScreen;
}

}  // namespace

StepResult CommandReset(const ScriptCommandArgs&) {
  ResetGameState();
  return StepContinue;
}

StepResult CommandRelease(const ScriptCommandArgs&) {
  ReleaseMenuObjects();
  return StepContinue;
}

StepResult CommandReadScript(const ScriptCommandArgs& args) {
  if (ReadScriptNesting == 0) ReadScriptBudget = kReadScriptCommandBudget;
  ++ReadScriptNesting;
  {
    RenderLockGuard lock(RenderLock);
    for (int32_t k = 0; k < args.i[0] && ReadScriptBudget > 0; ++k) {
      --ReadScriptBudget;
      const ScriptPosition before = CurrentScriptPosition();
      const int32_t counterBefore = CommandCounter;
      ExecuteScriptCommand();  // the results are not used
      // Where nothing can be read any more, every further call would do
      // the same nothing.
      if (ScriptPointer >= ScriptArchiveBase().size() || IsIdleMode(GameMode)) break;
      if (CurrentScriptPosition() == before && CommandCounter == counterBefore) break;
    }
  }
  --ReadScriptNesting;
  // Even when one of the commands started a wait.
  ScriptRunning = 1;
  return StepStop;
}

StepResult CommandGame_END(const ScriptCommandArgs& args) {
  if (QuitFlag != 0) return StepContinue;
  if (args.i[0] != 0) {
    QuitFlag = 1;  // the message loop ends and the program shuts down
    return StepContinue;
  }
  if (GameMode != ModeConfirm && !Os().IsMinimized()) OpenConfirmBox(ConfirmQuitGame, 0);
  return StepContinue;
}

}  // namespace tsumugi
