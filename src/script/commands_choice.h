// The choice commands: two to four options on the screen (as lines of the
// message text, as buttons drawn from the PartsSheet, as one button, or as
// the custom choice screen), the script stopped until the player's pick
// enters the option's branch.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetSelect(const ScriptCommandArgs& args);
StepResult CommandSetSelectPlusPlus(const ScriptCommandArgs& args);
StepResult CommandSetSelectEx(const ScriptCommandArgs& args);
StepResult CommandSetSelectExM(const ScriptCommandArgs& args);
StepResult CommandSetSelectExPlus(const ScriptCommandArgs& args);
StepResult CommandSetSelectTM(const ScriptCommandArgs& args);
StepResult CommandSetSelectSingle(const ScriptCommandArgs& args);
StepResult CommandSetSelectCst(const ScriptCommandArgs& args);

}  // namespace tsumugi
