// The menu and screen commands of the scripts: menu scripts, the menu bar,
// the entries the system screens open with, and the screens a script opens.
// Each handler is named Command + the script name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

StepResult CommandSetMenu(const ScriptCommandArgs& args);
StepResult CommandResetMenu(const ScriptCommandArgs& args);
StepResult CommandSetRandMenu(const ScriptCommandArgs& args);
StepResult CommandCloseSaveMenu(const ScriptCommandArgs& args);
StepResult CommandOpenSaveMenu(const ScriptCommandArgs& args);
StepResult CommandSetMenubar(const ScriptCommandArgs& args);
StepResult CommandEraseMenubar(const ScriptCommandArgs& args);

StepResult CommandSetOptionSetup(const ScriptCommandArgs& args);
StepResult CommandSetSaveSysSetup(const ScriptCommandArgs& args);
StepResult CommandSetOptionSetting(const ScriptCommandArgs& args);
StepResult CommandSetChartMode(const ScriptCommandArgs& args);
StepResult CommandSetupRChart(const ScriptCommandArgs& args);
StepResult CommandSetFullLogMode(const ScriptCommandArgs& args);

// The menu script's entry of SetRandMenu for a random value r (0-32767):
// first + r x (last - first) / 32767, truncated toward zero.
int32_t RandomMenuEntry(int32_t first, int32_t last, int r);

}  // namespace tsumugi
