// The one-level call into a story script and its return.
#include "script/commands_flow.h"
#include "script/scenario_archive.h"
#include "state/game_mode.h"
#include "state/script_position.h"

namespace tsumugi {

StepResult CommandCallScript(const ScriptCommandArgs& args) {
  const int32_t script = args.i[0];
  // The frame keeps the caller's archive with its position, so the return
  // lands in the buffer the call came from. A second call overwrites it.
  CallFrame.SavedPointer = CurrentScriptPosition();
  CallFrame.SavedScriptNumber = CurrentScriptNumber;
  CallFrame.SavedCommandCounter = CommandCounter;
  CallFrame.SavedMessageIndex = MessageIndex;
  CallFrame.CalledScriptNumber = script;
  CallFrame.InCall = 1;
  MessageIndex = 0;
  SelectScriptArchive(1);
  if (JumpToScript(script)) {
    FindCallPoint(args.i[1]);
  } else {
    // Without the script the call point cannot be looked for: searching from
    // the archive's start would find one in any script.
    ScriptPointer = ScriptArchiveBase().size();
  }
  CurrentScriptNumber = script;
  CommandCounter = 0;
  return StepContinue;
}

StepResult CommandCP_End(const ScriptCommandArgs&) {
  if (GameMode != ModeTextFree || CallFrame.InCall != 1) return StepStop;
  // ReturnFromCall makes the caller's archive current again and clears the
  // saved position. Without one (already used) the frame is only dropped.
  if (ReturnFromCall()) {
    CurrentScriptNumber = CallFrame.SavedScriptNumber;
    CommandCounter = CallFrame.SavedCommandCounter;
    MessageIndex = CallFrame.SavedMessageIndex;
  }
  CallFrame.InCall = 0;
  return StepStop;
}

StepResult CommandReleaseScript(const ScriptCommandArgs&) {
  CallFrame.InCall = 0;
  CallFrame.SavedPointer.reset();
  return StepStop;
}

}  // namespace tsumugi
