// The script commands over the game variables: flags, byte counters, long
// counters and the extras table, their arithmetic and the condition
// commands that branch on them. Each handler is named Command + the script
// name ('+' spelled Plus) and runs to its end in one call.
//
// Indexes from the script are checked: an index outside its table makes a
// store do nothing, and a test on it is false. Two results are fixed where
// the arithmetic has none:
// - a quotient whose divisor is 0 is 0;
// - the long-counter quotient INT_MIN / -1 is INT_MIN (the 32-bit wrap of
//   2^31), as every other long-counter result wraps to 32 bits.
#pragma once

#include <cstdint>

#include "script/script_command.h"

namespace tsumugi {

// The one random formula of the scripts: trunc(single(r * range / 32767.0 +
// base)) for the next 15-bit value r, computed in double precision; from
// base to base + range. A value beyond int32 saturates at its limit.
int32_t ScaledRandom(int32_t base, int32_t range);

// Stores (all StepContinue but SubCount+).
StepResult CommandSetFlag(const ScriptCommandArgs& args);
StepResult CommandEraseFlag(const ScriptCommandArgs& args);
StepResult CommandSetOmake(const ScriptCommandArgs& args);
StepResult CommandEraseOmake(const ScriptCommandArgs& args);
StepResult CommandSetCount(const ScriptCommandArgs& args);
StepResult CommandAddCount(const ScriptCommandArgs& args);
StepResult CommandSumCount(const ScriptCommandArgs& args);
StepResult CommandRandCount(const ScriptCommandArgs& args);
StepResult CommandSubCount(const ScriptCommandArgs& args);
StepResult CommandSetLCount(const ScriptCommandArgs& args);
StepResult CommandAddLCount(const ScriptCommandArgs& args);
StepResult CommandSumLCount(const ScriptCommandArgs& args);
StepResult CommandRandLCount(const ScriptCommandArgs& args);
StepResult CommandSubLCount(const ScriptCommandArgs& args);
StepResult CommandGetLAverage(const ScriptCommandArgs& args);
StepResult CommandGetLOmakePlus(const ScriptCommandArgs& args);  // GetLOmake+
StepResult CommandSubCountPlus(const ScriptCommandArgs& args);   // SubCount+: StepStop
StepResult CommandGetAverage(const ScriptCommandArgs& args);
StepResult CommandGetOmakePlus(const ScriptCommandArgs& args);   // GetOmake+

// Conditions: true goes on after the first '#' that follows the command,
// false after the second (StepContinue but GetModeFlag).
StepResult CommandCheckLCount(const ScriptCommandArgs& args);
StepResult CommandGetFlag(const ScriptCommandArgs& args);
StepResult CommandCheckFlag(const ScriptCommandArgs& args);
StepResult CommandGetOmake(const ScriptCommandArgs& args);
StepResult CommandGetCount(const ScriptCommandArgs& args);
StepResult CommandCheckCount(const ScriptCommandArgs& args);
StepResult CommandComCount(const ScriptCommandArgs& args);
StepResult CommandGetMultiFlag(const ScriptCommandArgs& args);
StepResult CommandGetModeFlag(const ScriptCommandArgs& args);  // StepStop

}  // namespace tsumugi
