// The condition commands: which branch each test enters (true: after the
// first '#', false: after the second), the list rules of GetFlag, CheckFlag
// and GetOmake, and tests on indexes outside the tables, which are false.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "script/commands_variables.h"
#include "script_archive_fixture.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

struct Variables {
  std::vector<int> flags = {};
  std::vector<std::pair<int, int>> counters = {};
  std::vector<std::pair<int, int32_t>> longs = {};
  std::vector<std::pair<int, int>> omake = {};  // row, entry
  uint8_t modeFlag = 0;
};

void Apply(const Variables& v) {
  std::memset(GameFlags, 0, sizeof GameFlags);
  std::memset(GameCounters, 0, sizeof GameCounters);
  std::memset(LongCounters, 0, sizeof LongCounters);
  std::memset(OmakeTable, 0, sizeof OmakeTable);
  for (int flag : v.flags) GameFlags[flag] = 1;
  for (auto [index, value] : v.counters) GameCounters[index] = static_cast<uint8_t>(value);
  for (auto [index, value] : v.longs) LongCounters[index] = value;
  for (auto [row, entry] : v.omake) OmakeTable[row][entry] = 1;
  UserSettings.ModeFlag = v.modeFlag;
}

struct ConditionCase {
  const char* name;
  ScriptCommandHandler handler;
  Variables variables;
  std::vector<int32_t> args;
  int branch;
  StepResult result = StepContinue;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

// The command, then branch 1, then branch 2; a '#' inside a quoted string
// counts as well.
const std::string kScript = "%Cond(0);\r\n#one%SetMessage(\"a#b\");#two%End();";

class ConditionTest : public test::ScriptArchiveTest,
                      public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, EntersTheExpectedBranch) {
  const ConditionCase& c = GetParam();
  LoadStory({kScript});
  // After parsing, the interpreter rests on the command's ';'.
  ScriptPointer = StoryScriptStart(0) + kScript.find(';');
  Apply(c.variables);
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  for (size_t k = 0; k < c.args.size(); ++k) args.i[k] = c.args[k];
  EXPECT_EQ(c.handler(args), c.result);
  if (c.branch == 1) {
    EXPECT_EQ(Rest(), "one%SetMessage(\"a#b\");#two%End();");
  } else {
    EXPECT_EQ(Rest(), "b\");#two%End();");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionTest,
    ::testing::Values(
        // GetFlag: every listed flag set; the list ends before the first value <= 0.
        ConditionCase{"GetFlagAllSet", CommandGetFlag, {.flags = {3, 7}}, {3, 7}, 1},
        ConditionCase{"GetFlagOneClear", CommandGetFlag, {.flags = {3}}, {3, 7}, 2},
        ConditionCase{"GetFlagEmptyListIsTrue", CommandGetFlag, {}, {}, 1},
        ConditionCase{"GetFlagFirstZeroIsAnEmptyList", CommandGetFlag, {}, {0, 5}, 1},
        ConditionCase{"GetFlagListEndsAtANegative", CommandGetFlag, {.flags = {3}}, {3, -1, 7}, 1},
        ConditionCase{"GetFlagOfAllTenSlots", CommandGetFlag,
                      {.flags = {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2},
        ConditionCase{"GetFlagOutsideTheTableIsFalse", CommandGetFlag, {.flags = {3}}, {3, 100}, 2},
        // CheckFlag: at least one listed flag set; an empty list is false.
        ConditionCase{"CheckFlagOneSet", CommandCheckFlag, {.flags = {7}}, {3, 7}, 1},
        ConditionCase{"CheckFlagNoneSet", CommandCheckFlag, {.flags = {9}}, {3, 7}, 2},
        ConditionCase{"CheckFlagEmptyListIsFalse", CommandCheckFlag, {.flags = {0}}, {}, 2},
        ConditionCase{"CheckFlagStopsAtZero", CommandCheckFlag, {.flags = {7}}, {3, 0, 7}, 2},
        ConditionCase{"CheckFlagOutsideTheTable", CommandCheckFlag, {}, {INT_MAX}, 2},
        // GetOmake: row i0, entries from i1.
        ConditionCase{"GetOmakeAllUnlocked", CommandGetOmake, {.omake = {{1, 4}, {1, 9}}}, {1, 4, 9}, 1},
        ConditionCase{"GetOmakeOneLocked", CommandGetOmake, {.omake = {{1, 4}, {0, 9}}}, {1, 4, 9}, 2},
        ConditionCase{"GetOmakeZeroTestsEntryZero", CommandGetOmake, {.omake = {{2, 0}}}, {2, 0, 5}, 1},
        ConditionCase{"GetOmakeZeroWithEntryZeroLocked", CommandGetOmake, {.omake = {{2, 5}}},
                      {2, 0, 5}, 2},
        ConditionCase{"GetOmakeNegativeIsTrue", CommandGetOmake, {}, {1, -1}, 1},
        ConditionCase{"GetOmakeRowOutsideTheTable", CommandGetOmake, {.omake = {{0, 0}}}, {3, 0}, 2},
        ConditionCase{"GetOmakeEntryOutsideTheTable", CommandGetOmake, {.omake = {{1, 4}}}, {1, 4, 1024},
                      2},
        // Counters.
        ConditionCase{"GetCountAtLeast", CommandGetCount, {.counters = {{4, 10}}}, {4, 10}, 1},
        ConditionCase{"GetCountBelow", CommandGetCount, {.counters = {{4, 9}}}, {4, 10}, 2},
        ConditionCase{"GetCountIsSigned", CommandGetCount, {}, {4, -1}, 1},
        ConditionCase{"GetCountOutsideTheTable", CommandGetCount, {}, {100, -1}, 2},
        ConditionCase{"CheckCountEqual", CommandCheckCount, {.counters = {{4, 200}}}, {4, 200}, 1},
        ConditionCase{"CheckCountDifferent", CommandCheckCount, {.counters = {{4, 200}}}, {4, 201}, 2},
        ConditionCase{"CheckCountOutsideTheTable", CommandCheckCount, {}, {-1, 0}, 2},
        ConditionCase{"ComCountGreaterOrEqual", CommandComCount, {.counters = {{1, 5}, {2, 5}}}, {1, 2}, 1},
        ConditionCase{"ComCountLess", CommandComCount, {.counters = {{1, 4}, {2, 5}}}, {1, 2}, 2},
        ConditionCase{"ComCountOutsideTheTable", CommandComCount, {}, {1, 100}, 2},
        ConditionCase{"CheckLCountEqual", CommandCheckLCount, {.longs = {{9, INT_MIN}}}, {9, INT_MIN}, 1},
        ConditionCase{"CheckLCountDifferent", CommandCheckLCount, {.longs = {{9, 5}}}, {9, 6}, 2},
        ConditionCase{"CheckLCountOutsideTheTable", CommandCheckLCount, {}, {10, 0}, 2},
        // GetMultiFlag: i0 flag test on, i1 flag, i2 row + 1, i3 entry, i4 counter, i5 value.
        ConditionCase{"GetMultiFlagNothingTested", CommandGetMultiFlag, {}, {}, 1},
        ConditionCase{"GetMultiFlagAllThreeHold", CommandGetMultiFlag,
                      {.flags = {0}, .counters = {{8, 3}}, .omake = {{2, 600}}}, {1, 0, 3, 600, 8, 3}, 1},
        ConditionCase{"GetMultiFlagFlagClear", CommandGetMultiFlag,
                      {.counters = {{8, 3}}, .omake = {{2, 600}}}, {1, 0, 3, 600, 8, 3}, 2},
        ConditionCase{"GetMultiFlagEntryLocked", CommandGetMultiFlag, {.flags = {0}, .counters = {{8, 3}}},
                      {1, 0, 3, 600, 8, 3}, 2},
        ConditionCase{"GetMultiFlagCounterDiffers", CommandGetMultiFlag,
                      {.flags = {0}, .counters = {{8, 4}}, .omake = {{2, 600}}}, {1, 0, 3, 600, 8, 3}, 2},
        ConditionCase{"GetMultiFlagCounterZeroIsNotTested", CommandGetMultiFlag, {.counters = {{0, 9}}},
                      {0, 0, 0, 0, 0, 3}, 1},
        ConditionCase{"GetMultiFlagRowOutsideTheTable", CommandGetMultiFlag, {.omake = {{2, 1}}},
                      {0, 0, 4, 1}, 2},
        ConditionCase{"GetMultiFlagNegativeRow", CommandGetMultiFlag, {}, {0, 0, INT_MIN, 1}, 2},
        ConditionCase{"GetMultiFlagFlagOutsideTheTable", CommandGetMultiFlag, {}, {1, 100}, 2},
        // GetModeFlag reads the settings and stops the frame's steps.
        ConditionCase{"GetModeFlagOn", CommandGetModeFlag, {.modeFlag = 1}, {}, 1, StepStop},
        ConditionCase{"GetModeFlagOff", CommandGetModeFlag, {}, {}, 2, StepStop}),
    [](const auto& info) { return std::string(info.param.name); });

using test::ScriptArchiveTest;

TEST_F(ScriptArchiveTest, AConditionWithoutItsMarksEndsAtTheEndOfTheBuffer) {
  LoadStory({"%GetFlag(1);#only one mark"});
  ScriptPointer = StoryScriptStart(0) + std::string("%GetFlag(1);").size() - 1;
  Apply({});
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = 1;
  EXPECT_EQ(CommandGetFlag(args), StepContinue);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

}  // namespace
}  // namespace tsumugi
