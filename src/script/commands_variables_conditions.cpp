// The condition commands: each evaluates its test and enters branch 1 (true)
// or branch 2 (false) of the text that follows, counting '#' marks.
#include "script/commands_variables.h"
#include "script/commands_variables_math.h"
#include "state/script_position.h"
#include "state/settings.h"

namespace tsumugi {

using namespace variables;

namespace {

StepResult Branch(bool condition, StepResult result = StepContinue) {
  SkipPastChar('#', condition ? 1 : 2);
  return result;
}

struct ListTally {
  int listed = 0;
  int hits = 0;
};

// GetFlag and CheckFlag: the flags from i0 up to the first value <= 0. A
// flag outside the table is listed but never a hit.
ListTally TallyFlags(const ScriptCommandArgs& args) {
  ListTally tally;
  for (int32_t flag : args.i) {
    if (flag <= 0) break;
    ++tally.listed;
    if (GameFlagAt(flag) == 1) ++tally.hits;
  }
  return tally;
}

}  // namespace

StepResult CommandCheckLCount(const ScriptCommandArgs& args) {
  const auto value = LongCounterValue(args.i[0]);
  return Branch(value && *value == args.i[1]);
}

StepResult CommandGetFlag(const ScriptCommandArgs& args) {
  const ListTally tally = TallyFlags(args);
  return Branch(tally.hits == tally.listed);
}

StepResult CommandCheckFlag(const ScriptCommandArgs& args) { return Branch(TallyFlags(args).hits > 0); }

StepResult CommandGetOmake(const ScriptCommandArgs& args) {
  const int32_t row = args.i[0];
  if (args.i[1] < 0) return Branch(true);
  // An empty list because i1 is 0 tests entry 0 alone.
  if (args.i[1] == 0) return Branch(OmakeAt(row, 0) == 1);
  bool all = true;
  for (size_t slot = 1; slot < kCommandIntSlots && args.i[slot] > 0; ++slot)
    if (OmakeAt(row, args.i[slot]) != 1) all = false;
  return Branch(all);
}

StepResult CommandGetCount(const ScriptCommandArgs& args) {
  const auto value = CounterValue(args.i[0]);
  return Branch(value && *value >= args.i[1]);
}

StepResult CommandCheckCount(const ScriptCommandArgs& args) {
  const auto value = CounterValue(args.i[0]);
  return Branch(value && *value == args.i[1]);
}

StepResult CommandComCount(const ScriptCommandArgs& args) {
  const auto a = CounterValue(args.i[0]);
  const auto b = CounterValue(args.i[1]);
  return Branch(a && b && *a >= *b);
}

StepResult CommandGetMultiFlag(const ScriptCommandArgs& args) {
  const auto& i = args.i;
  // A zero in i0, i2 or i4 leaves that test out; the row is given plus one.
  const bool flagOk = i[0] == 0 || GameFlagAt(i[1]) != 0;
  const int32_t row = i[2] > 0 ? i[2] - 1 : -1;  // a negative row plus one names no row
  const bool omakeOk = i[2] == 0 || OmakeAt(row, i[3]) != 0;
  const auto counter = CounterValue(i[4]);
  const bool counterOk = i[4] == 0 || (counter && *counter == i[5]);
  return Branch(flagOk && omakeOk && counterOk);
}

StepResult CommandGetModeFlag(const ScriptCommandArgs&) {
  return Branch(UserSettings.ModeFlag != 0, StepStop);
}

}  // namespace tsumugi
