// The variable commands that store: saturation and low bytes of the byte
// counters, 32-bit wrapping of the long counters, the fixed results of the
// quotients by zero and of INT_MIN / -1, and indexes outside the tables.
#include "script/commands_variables.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "state/variables.h"

namespace tsumugi {
namespace {

ScriptCommandArgs Args(std::initializer_list<int32_t> ints) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  size_t k = 0;
  for (int32_t v : ints) args.i[k++] = v;
  return args;
}

void ClearTables() {
  std::memset(GameFlags, 0, sizeof GameFlags);
  std::memset(GameCounters, 0, sizeof GameCounters);
  std::memset(LongCounters, 0, sizeof LongCounters);
  std::memset(OmakeTable, 0, sizeof OmakeTable);
}

// ---- byte counters ---------------------------------------------------------

struct CounterCase {
  const char* name;
  ScriptCommandHandler handler;
  std::vector<std::pair<int, int>> counters;  // set before
  std::vector<int32_t> args;
  int target;
  int expected;
};
void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }

class CounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterTest, StoresTheExpectedByte) {
  const CounterCase& c = GetParam();
  ClearTables();
  for (auto [index, value] : c.counters) GameCounters[index] = static_cast<uint8_t>(value);
  ScriptCommandArgs args = Args({});
  for (size_t k = 0; k < c.args.size(); ++k) args.i[k] = c.args[k];
  EXPECT_EQ(c.handler(args), StepContinue);
  EXPECT_EQ(GameCounters[c.target], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterTest,
    ::testing::Values(
        CounterCase{"SetCountKeepsTheLowByte", CommandSetCount, {}, {5, 300}, 5, 44},
        CounterCase{"SetCountOfMinusOne", CommandSetCount, {}, {5, -1}, 5, 255},
        CounterCase{"AddCountSaturatesAt255", CommandAddCount, {{5, 250}}, {5, 10}, 5, 255},
        CounterCase{"AddCountBelowTheGuard", CommandAddCount, {{5, 250}}, {5, 5}, 5, 255},
        CounterCase{"AddCountPlain", CommandAddCount, {{5, 100}}, {5, 20}, 5, 120},
        // A negative sum is not guarded: its low byte is stored.
        CounterCase{"AddCountNegativeSumWraps", CommandAddCount, {{5, 10}}, {5, -20}, 5, 246},
        CounterCase{"AddCountHugeAmount", CommandAddCount, {{5, 1}}, {5, INT_MAX}, 5, 255},
        CounterCase{"SumCountStopsAtZero", CommandSumCount, {{5, 5}}, {5, 10}, 5, 0},
        CounterCase{"SumCountPlain", CommandSumCount, {{5, 50}}, {5, 8}, 5, 42},
        // A difference above 255 is not guarded: its low byte is stored.
        CounterCase{"SumCountOfANegativeAmount", CommandSumCount, {{5, 200}}, {5, -100}, 5, 44},
        CounterCase{"SumCountOfIntMin", CommandSumCount, {{5, 5}}, {5, INT_MIN}, 5, 5},
        CounterCase{"SubCountAdds", CommandSubCount, {{1, 20}, {2, 30}}, {5, 1, 2, 0}, 5, 50},
        CounterCase{"SubCountSumHeldAt255", CommandSubCount, {{1, 200}, {2, 100}}, {5, 1, 2, 0}, 5,
                    255},
        CounterCase{"SubCountDifferenceHeldAtZero", CommandSubCount, {{1, 3}, {2, 9}}, {5, 1, 2, 1},
                    5, 0},
        CounterCase{"SubCountProductHeldAt255", CommandSubCount, {{1, 20}, {2, 20}}, {5, 1, 2, 2}, 5,
                    255},
        CounterCase{"SubCountProduct", CommandSubCount, {{1, 12}, {2, 11}}, {5, 1, 2, 2}, 5, 132},
        CounterCase{"SubCountQuotientTruncates", CommandSubCount, {{1, 7}, {2, 2}}, {5, 1, 2, 3}, 5, 3},
        CounterCase{"SubCountAnyOtherOperationDivides", CommandSubCount, {{1, 90}, {2, 9}},
                    {5, 1, 2, -4}, 5, 10},
        CounterCase{"SubCountByZeroGivesZero", CommandSubCount, {{1, 7}, {5, 99}}, {5, 1, 2, 3}, 5, 0},
        CounterCase{"SubCountTargetMayBeASource", CommandSubCount, {{1, 40}}, {1, 1, 1, 0}, 1, 80},
        CounterCase{"GetAverageRaisesZeroToOne", CommandGetAverage, {{1, 1}, {2, 200}}, {5, 1, 2}, 5, 1},
        CounterCase{"GetAverageOfZeroIsZero", CommandGetAverage, {{1, 0}, {2, 200}}, {5, 1, 2}, 5, 0},
        CounterCase{"GetAveragePercent", CommandGetAverage, {{1, 3}, {2, 4}}, {5, 1, 2}, 5, 75},
        CounterCase{"GetAverageKeepsTheLowByte", CommandGetAverage, {{1, 200}, {2, 1}}, {5, 1, 2}, 5,
                    20000 % 256},
        CounterCase{"GetAverageByZeroGivesZero", CommandGetAverage, {{1, 50}, {5, 9}}, {5, 1, 2}, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- long counters ---------------------------------------------------------

struct LongCase {
  const char* name;
  ScriptCommandHandler handler;
  std::vector<std::pair<int, int32_t>> longs;
  std::vector<std::pair<int, int>> counters;
  std::vector<int32_t> args;
  int target;
  int32_t expected;
  StepResult result = StepContinue;
};
void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class LongCounterTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongCounterTest, StoresTheExpectedValue) {
  const LongCase& c = GetParam();
  ClearTables();
  for (auto [index, value] : c.longs) LongCounters[index] = value;
  for (auto [index, value] : c.counters) GameCounters[index] = static_cast<uint8_t>(value);
  ScriptCommandArgs args = Args({});
  for (size_t k = 0; k < c.args.size(); ++k) args.i[k] = c.args[k];
  EXPECT_EQ(c.handler(args), c.result);
  EXPECT_EQ(LongCounters[c.target], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongCounterTest,
    ::testing::Values(
        LongCase{"SetLCount", CommandSetLCount, {}, {}, {3, -123456}, 3, -123456},
        LongCase{"AddLCountWraps", CommandAddLCount, {{3, INT_MAX}}, {}, {3, 1}, 3, INT_MIN},
        LongCase{"AddLCountNegative", CommandAddLCount, {{3, 10}}, {}, {3, -25}, 3, -15},
        LongCase{"SumLCountWraps", CommandSumLCount, {{3, INT_MIN}}, {}, {3, 1}, 3, INT_MAX},
        LongCase{"SumLCountOfIntMin", CommandSumLCount, {{3, 0}}, {}, {3, INT_MIN}, 3, INT_MIN},
        LongCase{"SubLCountAdds", CommandSubLCount, {{1, -5}, {2, 12}}, {}, {0, 1, 2, 0}, 0, 7},
        LongCase{"SubLCountHasNoLimit", CommandSubLCount, {{1, 5}, {2, 12}}, {}, {0, 1, 2, 1}, 0, -7},
        LongCase{"SubLCountProductWraps", CommandSubLCount, {{1, 65536}, {2, 65537}}, {},
                 {0, 1, 2, 2}, 0, 65536},
        LongCase{"SubLCountQuotientTruncatesTowardZero", CommandSubLCount, {{1, -7}, {2, 2}}, {},
                 {0, 1, 2, 3}, 0, -3},
        LongCase{"SubLCountByZeroGivesZero", CommandSubLCount, {{0, 77}, {1, 9}}, {}, {0, 1, 2, 3}, 0,
                 0},
        LongCase{"SubLCountIntMinByMinusOneGivesIntMin", CommandSubLCount, {{1, INT_MIN}, {2, -1}}, {},
                 {0, 1, 2, 7}, 0, INT_MIN},
        LongCase{"GetLAverageRaisesZeroToOne", CommandGetLAverage, {{1, 1}, {2, 200}}, {}, {0, 1, 2}, 0,
                 1},
        LongCase{"GetLAverageOfANegativeIsNotRaised", CommandGetLAverage, {{1, -1}, {2, 200}}, {},
                 {0, 1, 2}, 0, 0},
        LongCase{"GetLAveragePercent", CommandGetLAverage, {{1, 5}, {2, -8}}, {}, {0, 1, 2}, 0, -62},
        // The product is taken whole, then the quotient wraps to 32 bits.
        LongCase{"GetLAverageOfALargeValue", CommandGetLAverage, {{1, INT_MAX}, {2, 1}}, {},
                 {0, 1, 2}, 0, static_cast<int32_t>(static_cast<uint32_t>(INT64_C(214748364700)))},
        LongCase{"GetLAverageByZeroGivesZero", CommandGetLAverage, {{0, 5}, {1, 9}}, {}, {0, 1, 2}, 0, 0},
        LongCase{"SubCountPlusMixesLongAndByte", CommandSubCountPlus, {{1, -1000}}, {{2, 200}},
                 {0, 1, 2, 2}, 0, -200000, StepStop},
        LongCase{"SubCountPlusSubtracts", CommandSubCountPlus, {{1, INT_MIN}}, {{2, 1}}, {0, 1, 2, 1},
                 0, INT_MAX, StepStop},
        LongCase{"SubCountPlusByZeroGivesZero", CommandSubCountPlus, {{0, 3}, {1, 50}}, {},
                 {0, 1, 2, 3}, 0, 0, StepStop}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- flags and the extras table -------------------------------------------

TEST(VariableCommands, FlagsAndExtrasAreSetAndErased) {
  ClearTables();
  EXPECT_EQ(CommandSetFlag(Args({99})), StepContinue);
  EXPECT_EQ(CommandSetFlag(Args({0})), StepContinue);
  EXPECT_EQ(GameFlags[99], 1);
  EXPECT_EQ(GameFlags[0], 1);
  EXPECT_EQ(CommandEraseFlag(Args({99})), StepContinue);
  EXPECT_EQ(GameFlags[99], 0);
  EXPECT_EQ(CommandSetOmake(Args({2, 1023})), StepContinue);
  EXPECT_EQ(OmakeTable[2][1023], 1);
  EXPECT_EQ(CommandEraseOmake(Args({2, 1023})), StepContinue);
  EXPECT_EQ(OmakeTable[2][1023], 0);
}

TEST(VariableCommands, ExtrasAreCountedOverAnInclusiveRange) {
  ClearTables();
  for (int entry : {0, 3, 4, 9, 1023}) OmakeTable[1][entry] = 1;
  OmakeTable[0][4] = 1;  // another row does not count
  OmakeTable[1][5] = 7;  // any non-zero entry counts
  struct Case {
    int32_t first;
    int32_t last;
    int32_t count;
  };
  const Case cases[] = {{3, 9, 4}, {4, 4, 1}, {9, 3, 0}, {-50, 2, 1}, {1000, 5000, 1}, {INT_MIN, INT_MAX, 6}};
  for (const Case& c : cases) {
    LongCounters[4] = -1;
    GameCounters[4] = 99;
    EXPECT_EQ(CommandGetLOmakePlus(Args({1, 4, c.first, c.last})), StepContinue);
    EXPECT_EQ(CommandGetOmakePlus(Args({1, 4, c.first, c.last})), StepContinue);
    EXPECT_EQ(LongCounters[4], c.count) << c.first << ".." << c.last;
    EXPECT_EQ(GameCounters[4], c.count) << c.first << ".." << c.last;
  }
}

TEST(VariableCommands, GetOmakePlusKeepsTheLowByteOfTheCount) {
  ClearTables();
  for (int entry = 0; entry < 300; ++entry) OmakeTable[0][entry] = 1;
  CommandGetOmakePlus(Args({0, 6, 0, 1023}));
  CommandGetLOmakePlus(Args({0, 6, 0, 1023}));
  EXPECT_EQ(GameCounters[6], 300 - 256);
  EXPECT_EQ(LongCounters[6], 300);
}

// ---- indexes outside the tables -------------------------------------------

struct Snapshot {
  std::vector<uint8_t> bytes;
  static Snapshot Take() {
    Snapshot s;
    auto add = [&](const void* p, size_t n) {
      const auto* b = static_cast<const uint8_t*>(p);
      s.bytes.insert(s.bytes.end(), b, b + n);
    };
    add(GameFlags, sizeof GameFlags);
    add(GameCounters, sizeof GameCounters);
    add(LongCounters, sizeof LongCounters);
    add(OmakeTable, sizeof OmakeTable);
    return s;
  }
};

struct OutsideCase {
  const char* name;
  ScriptCommandHandler handler;
  std::vector<int32_t> args;
};
void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

class OutsideTest : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTest, ChangesNothing) {
  const OutsideCase& c = GetParam();
  ClearTables();
  // Recognisable values everywhere, so that a stray write shows.
  for (int k = 0; k < kGameCounterCount; ++k) GameCounters[k] = static_cast<uint8_t>(k + 1);
  for (int k = 0; k < kLongCounterCount; ++k) LongCounters[k] = 1000 + k;
  GameFlags[1] = 1;
  OmakeTable[0][1] = 1;
  const Snapshot before = Snapshot::Take();
  ScriptCommandArgs args = Args({});
  for (size_t k = 0; k < c.args.size(); ++k) args.i[k] = c.args[k];
  c.handler(args);
  EXPECT_EQ(Snapshot::Take().bytes, before.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideTest,
    ::testing::Values(OutsideCase{"SetFlag100", CommandSetFlag, {100}},
                      OutsideCase{"SetFlagNegative", CommandSetFlag, {-1}},
                      OutsideCase{"EraseFlag100", CommandEraseFlag, {100}},
                      OutsideCase{"SetOmakeRow3", CommandSetOmake, {3, 1}},
                      OutsideCase{"SetOmakeEntry1024", CommandSetOmake, {0, 1024}},
                      OutsideCase{"EraseOmakeNegativeRow", CommandEraseOmake, {-1, 1}},
                      OutsideCase{"SetCount100", CommandSetCount, {100, 5}},
                      OutsideCase{"AddCountIntMin", CommandAddCount, {INT_MIN, 5}},
                      OutsideCase{"SumCount100", CommandSumCount, {100, 5}},
                      OutsideCase{"RandCount100", CommandRandCount, {100, 5, 5}},
                      OutsideCase{"SubCountTarget", CommandSubCount, {100, 1, 2, 0}},
                      OutsideCase{"SubCountSourceA", CommandSubCount, {1, 100, 2, 0}},
                      OutsideCase{"SubCountSourceB", CommandSubCount, {1, 2, -3, 0}},
                      OutsideCase{"SetLCount10", CommandSetLCount, {10, 5}},
                      OutsideCase{"AddLCountNegative", CommandAddLCount, {-1, 5}},
                      OutsideCase{"SumLCount10", CommandSumLCount, {10, 5}},
                      OutsideCase{"RandLCount10", CommandRandLCount, {10, 5, 5}},
                      OutsideCase{"SubLCountTarget", CommandSubLCount, {10, 1, 2, 0}},
                      OutsideCase{"SubLCountSource", CommandSubLCount, {1, 1, 10, 0}},
                      OutsideCase{"GetLAverageSource", CommandGetLAverage, {1, 10, 2}},
                      OutsideCase{"GetLOmakePlusRow", CommandGetLOmakePlus, {3, 1, 0, 10}},
                      OutsideCase{"GetLOmakePlusTarget", CommandGetLOmakePlus, {0, 10, 0, 10}},
                      OutsideCase{"SubCountPlusByteSource", CommandSubCountPlus, {1, 1, 100, 0}},
                      OutsideCase{"SubCountPlusTarget", CommandSubCountPlus, {10, 1, 1, 0}},
                      OutsideCase{"GetAverageTarget", CommandGetAverage, {100, 1, 2}},
                      OutsideCase{"GetOmakePlusRow", CommandGetOmakePlus, {-1, 1, 0, 10}},
                      OutsideCase{"GetOmakePlusTarget", CommandGetOmakePlus, {0, 100, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi
