// The menu, screen and system commands of the scripts. Each handler is named
// Command + the script name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandAutoSave(const ScriptCommandArgs& args);

}  // namespace tsumugi
