// The script commands that move the script: the click wait that ends every
// message, the jumps between and inside scripts, the one-level call and its
// return, running several commands at once, the two resets and the end of
// the program. Each handler is named Command + the script name.
//
// A jump to a script the current archive does not list leaves ScriptPointer
// at the end of the archive, so that no further command runs, as for a call
// point or a label that does not exist.
#pragma once

#include <cstdint>

#include "script/script_command.h"

namespace tsumugi {

// Everything that runs inside one ReadScript, nested ones included, counts
// against this budget, so that a script looping inside it cannot hang the
// frame.
inline constexpr int32_t kReadScriptCommandBudget = 100000;

// The auto mode's delay after a message of `characters` characters at the
// given AutoRank, before the voice rule.
uint32_t AutoWaitDelayFor(int32_t autoRank, int32_t characters);
// The delay of a click wait on the message now shown: 0 when its voice's end
// is to start the auto click, else AutoWaitDelayFor its glyph count.
uint32_t MessageAutoWaitDelay();
// The modes whose click waits show the click icon: 0, 1, 12 and 13.
bool IsClickIconMode(int32_t mode);

StepResult CommandMoveAll(const ScriptCommandArgs& args);
StepResult CommandReset(const ScriptCommandArgs& args);
StepResult CommandRelease(const ScriptCommandArgs& args);
StepResult CommandLoadScript(const ScriptCommandArgs& args);
StepResult CommandSkipScript(const ScriptCommandArgs& args);
StepResult CommandSetScriptPos(const ScriptCommandArgs& args);
StepResult CommandCallScript(const ScriptCommandArgs& args);
StepResult CommandReleaseScript(const ScriptCommandArgs& args);
StepResult CommandLoadAdvScript(const ScriptCommandArgs& args);
StepResult CommandLoadSysScript(const ScriptCommandArgs& args);
StepResult CommandReadScript(const ScriptCommandArgs& args);
StepResult CommandCP_End(const ScriptCommandArgs& args);
StepResult CommandGame_END(const ScriptCommandArgs& args);

}  // namespace tsumugi
