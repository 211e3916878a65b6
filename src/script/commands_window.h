// The message-window commands of the scripts. Each handler is named
// Command + the script name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetWindow(const ScriptCommandArgs& args);

}  // namespace tsumugi
