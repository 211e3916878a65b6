// ScaledRandom and the two random commands: the range, the top value that
// needs the largest draw, the single-precision narrowing, the low bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>

#include "common/random.h"
#include "script/commands_variables.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

ScriptCommandArgs Args(int32_t a, int32_t b, int32_t c) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = a;
  args.i[1] = b;
  args.i[2] = c;
  return args;
}

// The draw ScaledRandom will take after SeedRandom(seed).
int DrawAfter(uint32_t seed) {
  SeedRandom(seed);
  return Random15();
}

TEST(ScaledRandom, StaysWithinBaseToBasePlusRangeAndReachesTheTopOnlyAtTheLargestDraw) {
  bool sawTop = false;
  for (uint32_t seed = 0; seed < 200000; ++seed) {
    const int r = DrawAfter(seed);
    SeedRandom(seed);
    const int32_t v = ScaledRandom(10, 100);
    ASSERT_GE(v, 10) << seed;
    ASSERT_LE(v, 110) << seed;
    ASSERT_EQ(v == 110, r == 32767) << seed;
    sawTop = sawTop || v == 110;
    if (r == 0) {
      EXPECT_EQ(v, 10);
    }
  }
  EXPECT_TRUE(sawTop);
}

TEST(ScaledRandom, TakesOneDrawPerCall) {
  SeedRandom(77);
  Random15();
  const int second = Random15();
  SeedRandom(77);
  ScaledRandom(0, 0);
  EXPECT_EQ(Random15(), second);
}

TEST(ScaledRandom, NarrowsToSinglePrecisionAndHoldsOverflowAtTheLimits) {
  // 16777217 has no single-precision value: it narrows to 16777216.
  EXPECT_EQ(ScaledRandom(16777217, 0), 16777216);
  EXPECT_EQ(ScaledRandom(INT_MIN, 0), INT_MIN);
  // INT_MAX narrows to 2^31, beyond int32.
  EXPECT_EQ(ScaledRandom(INT_MAX, 0), INT_MAX);
  SeedRandom(1);
  EXPECT_EQ(ScaledRandom(INT_MAX, INT_MAX), INT_MAX);
  // Any draw takes INT_MIN + r x INT_MIN / 32767 to INT_MIN or below.
  SeedRandom(1);
  EXPECT_EQ(ScaledRandom(INT_MIN, INT_MIN), INT_MIN);
}

TEST(ScaledRandom, TruncatesTowardZeroForNegativeValues) {
  std::set<int32_t> seen;
  for (uint32_t seed = 0; seed < 200000; ++seed) {
    const int r = DrawAfter(seed);
    SeedRandom(seed);
    const int32_t v = ScaledRandom(-10, 5);
    // r x 5 / 32767 - 10 lies in [-10, -5]; any fraction moves toward zero.
    const bool exact = (r * 5) % 32767 == 0;
    const int32_t floorValue = -10 + (r * 5) / 32767;
    ASSERT_EQ(v, exact ? floorValue : floorValue + 1) << seed;
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{-10, -9, -8, -7, -6, -5}));
}

TEST(RandomCommands, RandCountStoresLowBytesOfTheScaledValue) {
  std::set<int> seen;
  for (uint32_t seed = 0; seed < 200000; ++seed) {
    SeedRandom(seed);
    ASSERT_EQ(CommandRandCount(Args(7, 250, 10)), StepContinue);
    seen.insert(GameCounters[7]);
  }
  // 250-255, then 256-260 as 0-4.
  EXPECT_EQ(seen, (std::set<int>{250, 251, 252, 253, 254, 255, 0, 1, 2, 3, 4}));
}

TEST(RandomCommands, RangeZeroStoresTheLowByteOfTheBase) {
  CommandRandCount(Args(3, 300, 0));
  EXPECT_EQ(GameCounters[3], 44);
  LongCounters[2] = -5;
  EXPECT_EQ(CommandRandLCount(Args(2, 1000, 0)), StepContinue);
  EXPECT_EQ(LongCounters[2], 232);
  CommandRandLCount(Args(2, -1, 0));
  EXPECT_EQ(LongCounters[2], 255);
}

}  // namespace
}  // namespace tsumugi
