// The interface between the interpreter and the command handlers: the parsed
// arguments of one command and what a handler returns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi {

inline constexpr size_t kCommandNameSize = 64;   // 63 bytes and the terminator
inline constexpr size_t kCommandIntSlots = 10;
inline constexpr size_t kCommandStringSlots = 6;
inline constexpr size_t kCommandStringSize = 200;  // 199 bytes and the terminator

// Rebuilt (zeroed) for every command. Handlers read i[0]..i[9] and
// s[0]..s[5]; every string is zero-ended.
struct ScriptCommandArgs {
  char name[kCommandNameSize];
  int32_t i[kCommandIntSlots];
  char s[kCommandStringSlots][kCommandStringSize];
};

// What one interpreter call (and every handler) returns.
enum StepResult : int {
  StepStop = 0,      // nothing more this frame: a skip loop ends
  StepContinue = 1,  // done; a skip loop runs the next command
  StepEndSkip = 2,   // skipping met an unread message: skipping ends
  StepClick = 3,     // act as if the player clicked
};

// Every command handler has this form. Handlers are named Command followed
// by the command's name, with '+' spelled Plus (CommandSetFlag,
// CommandGetOmakePlus, CommandSetSelectPlusPlus), and are declared in the
// header of their family (commands_<family>.h); the interpreter's command
// table refers to them.
using ScriptCommandHandler = StepResult (*)(const ScriptCommandArgs& args);

}  // namespace tsumugi
