// The message-window commands: the window shown with its strip of buttons.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

// i0 speed (0 at once), i1 strip kind, i2 the strip picture of kind 20.
StepResult CommandSetWindow(const ScriptCommandArgs& args);

}  // namespace tsumugi
