// The commands that store into the variables.
#include "script/commands_variables.h"
#include "script/commands_variables_math.h"

namespace tsumugi {

using namespace variables;

// Stores 1, the exact value that GetFlag and CheckFlag count as a hit.
StepResult CommandSetFlag(const ScriptCommandArgs& args) {
  SetGameFlagAt(args.i[0], 1);
  return StepContinue;
}

StepResult CommandEraseFlag(const ScriptCommandArgs& args) {
  SetGameFlagAt(args.i[0], 0);
  return StepContinue;
}

// i0 is the row and i1 the entry; GetOmake compares the entry with this 1.
StepResult CommandSetOmake(const ScriptCommandArgs& args) {
  SetOmakeAt(args.i[0], args.i[1], 1);
  return StepContinue;
}

StepResult CommandEraseOmake(const ScriptCommandArgs& args) {
  SetOmakeAt(args.i[0], args.i[1], 0);
  return StepContinue;
}

StepResult CommandSetCount(const ScriptCommandArgs& args) {
  // Wraps rather than clamps: 300 is stored as 44 and -1 as 255. An index outside the table
  // changes nothing, and the script goes on.
  if (uint8_t* counter = CounterSlot(args.i[0])) *counter = LowByte(args.i[1]);
  return StepContinue;
}

StepResult CommandAddCount(const ScriptCommandArgs& args) {
  if (uint8_t* counter = CounterSlot(args.i[0])) {
    // Only the upper side is clamped: 250 + 10 is held at 255, while a negative i1 can take the
    // sum below 0, where the low byte is kept, so 5 + -10 gives 251.
    const int64_t sum = int64_t{*counter} + args.i[1];
    *counter = sum > 255 ? 255 : LowByte(sum);
  }
  return StepContinue;
}

StepResult CommandSumCount(const ScriptCommandArgs& args) {
  if (uint8_t* counter = CounterSlot(args.i[0])) {
    // The mirror of AddCount: 5 - 10 is held at 0, but a negative i1 can push the result past 255,
    // and 250 - -10 = 260 is stored as 4.
    const int64_t difference = int64_t{*counter} - args.i[1];
    *counter = difference < 0 ? 0 : LowByte(difference);
  }
  return StepContinue;
}

StepResult CommandRandCount(const ScriptCommandArgs& args) {
  // i1 is the base and i2 the range. The draw is cut to its low byte, not clamped, so 260 is
  // stored as 4.
  if (uint8_t* counter = CounterSlot(args.i[0])) *counter = LowByte(ScaledRandom(args.i[1], args.i[2]));
  return StepContinue;
}

StepResult CommandSubCount(const ScriptCommandArgs& args) {
  uint8_t* target = CounterSlot(args.i[0]);
  const auto a = CounterValue(args.i[1]);
  const auto b = CounterValue(args.i[2]);
  // Both operands are read as values before the write, so the target may also be an operand. The
  // result is clamped: 3 - 5 gives 0 and 20 x 20 gives 255. One bad index among the three leaves
  // the target as it was.
  if (target != nullptr && a && b) *target = Saturate255(Operate(*a, *b, args.i[3]));
  return StepContinue;
}

StepResult CommandSetLCount(const ScriptCommandArgs& args) {
  if (int32_t* counter = LongCounterSlot(args.i[0])) *counter = args.i[1];
  return StepContinue;
}

StepResult CommandAddLCount(const ScriptCommandArgs& args) {
  // Widened before adding, since signed 32-bit overflow is undefined; 2147483647 + 1 wraps to
  // -2147483648.
  if (int32_t* counter = LongCounterSlot(args.i[0])) *counter = Wrap32(int64_t{*counter} + args.i[1]);
  return StepContinue;
}

StepResult CommandSumLCount(const ScriptCommandArgs& args) {
  if (int32_t* counter = LongCounterSlot(args.i[0])) *counter = Wrap32(int64_t{*counter} - args.i[1]);
  return StepContinue;
}

StepResult CommandRandLCount(const ScriptCommandArgs& args) {
  // Only the low byte is kept, as for the byte counters.
  if (int32_t* counter = LongCounterSlot(args.i[0])) *counter = LowByte(ScaledRandom(args.i[1], args.i[2]));
  return StepContinue;
}

StepResult CommandSubLCount(const ScriptCommandArgs& args) {
  int32_t* target = LongCounterSlot(args.i[0]);
  const auto a = LongCounterValue(args.i[1]);
  const auto b = LongCounterValue(args.i[2]);
  // A product of two 32-bit values fits in 64 bits and is cut only here: 65536 x 65536 is stored
  // as 0.
  if (target != nullptr && a && b) *target = Wrap32(Operate(*a, *b, args.i[3]));
  return StepContinue;
}

StepResult CommandGetLAverage(const ScriptCommandArgs& args) {
  int32_t* target = LongCounterSlot(args.i[0]);
  const auto a = LongCounterValue(args.i[1]);
  const auto b = LongCounterValue(args.i[2]);
  // 1 against 300 computes 0 and is raised to 1; 50 against 200 gives 25.
  if (target != nullptr && a && b) *target = Wrap32(Percentage(*a, *b));
  return StepContinue;
}

StepResult CommandGetLOmakePlus(const ScriptCommandArgs& args) {
  int32_t* target = LongCounterSlot(args.i[1]);
  // CountUnlocked would return 0 for a bad row; testing the row here keeps the target's old value
  // instead. A valid row with i2 > i3 still stores 0.
  if (target != nullptr && InTable(args.i[0], kOmakeRows))
    *target = CountUnlocked(args.i[0], args.i[2], args.i[3]);
  return StepContinue;
}

// Mixes the tables: i0 and i1 index long counters, i2 a byte counter. It returns StepStop even
// when nothing is stored.
StepResult CommandSubCountPlus(const ScriptCommandArgs& args) {
  int32_t* target = LongCounterSlot(args.i[0]);
  const auto a = LongCounterValue(args.i[1]);
  const auto b = CounterValue(args.i[2]);
  if (target != nullptr && a && b) *target = Wrap32(Operate(*a, *b, args.i[3]));
  return StepStop;
}

StepResult CommandGetAverage(const ScriptCommandArgs& args) {
  uint8_t* target = CounterSlot(args.i[0]);
  const auto a = CounterValue(args.i[1]);
  const auto b = CounterValue(args.i[2]);
  // The low byte is kept, so 3 against 1, which is 300, is stored as 44.
  if (target != nullptr && a && b) *target = LowByte(Percentage(*a, *b));
  return StepContinue;
}

StepResult CommandGetOmakePlus(const ScriptCommandArgs& args) {
  uint8_t* target = CounterSlot(args.i[1]);
  // As in GetLOmakePlus, the row comes first and the target counter second.
  if (target != nullptr && InTable(args.i[0], kOmakeRows))
    *target = LowByte(CountUnlocked(args.i[0], args.i[2], args.i[3]));
  return StepContinue;
}

}  // namespace tsumugi
