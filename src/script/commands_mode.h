// The mode commands: the script switches GameMode for the states it drives
// itself (text, menus, panels, waits), runs the telop, the click waits of a
// movie background, the history and the scene viewer's marks.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetMode(const ScriptCommandArgs& args);
StepResult CommandSetModeEx(const ScriptCommandArgs& args);
StepResult CommandSetCstMenuMode(const ScriptCommandArgs& args);
StepResult CommandSetQldDialog(const ScriptCommandArgs& args);
StepResult CommandSetButton(const ScriptCommandArgs& args);
StepResult CommandEraseButton(const ScriptCommandArgs& args);

StepResult CommandSetTelopMode(const ScriptCommandArgs& args);
StepResult CommandEndTelopMode(const ScriptCommandArgs& args);
StepResult CommandSetTelopMessage(const ScriptCommandArgs& args);
StepResult CommandEraseTelopMessage(const ScriptCommandArgs& args);

StepResult CommandMoveAllEx(const ScriptCommandArgs& args);
StepResult CommandMoveAllB(const ScriptCommandArgs& args);
StepResult CommandEraseRoll(const ScriptCommandArgs& args);
StepResult CommandLogReset(const ScriptCommandArgs& args);
StepResult CommandWriteLogFile(const ScriptCommandArgs& args);
StepResult CommandViewMode(const ScriptCommandArgs& args);
StepResult CommandView(const ScriptCommandArgs& args);

}  // namespace tsumugi
