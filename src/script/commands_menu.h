// The menu commands of the scripts: menus built by the menu scripts of the
// screen definitions. Each handler is named Command + the script name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetMenu(const ScriptCommandArgs& args);

}  // namespace tsumugi
