// The scenario interpreter: one '%Name(args);' command at ScriptPointer per
// call, dispatched by its exact name.
#pragma once

#include "script/script_command.h"

namespace tsumugi {

// Reads the next command of the current archive, counts it in
// CommandCounter and runs its handler. Idle (StepContinue, nothing read) on
// the options, save and load screens. At the end of the buffer, or in a
// command the buffer cuts short, StepStop with ScriptPointer at the end; the
// first such call after a command read whole says so on stderr.
// Handlers may call it again (ReadScript and the movie scripts).
StepResult ExecuteScriptCommand();

// Nested calls (handlers calling ExecuteScriptCommand) beyond this depth read
// nothing and return StepStop, so a script of nested ReadScript commands
// cannot exhaust the stack.
inline constexpr int kMaxInterpreterDepth = 64;

// The branch step of the condition and choice commands: the script goes on
// just after the branch-th '#' that follows ScriptPointer, wherever the '#'
// stands (quoted strings included). branch <= 0 stays put. False when the
// buffer ended first (ScriptPointer then rests at its end).
bool EnterBranch(int branch);

}  // namespace tsumugi
