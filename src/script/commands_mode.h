// The mode commands: the script switches GameMode for the states it drives
// itself (text, menus, panels, waits).
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetMode(const ScriptCommandArgs& args);

}  // namespace tsumugi
