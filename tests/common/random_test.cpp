// The one random generator: the classic 15-bit linear congruential step,
// whose sequences the scripts' random picks depend on.
#include "common/random.h"

#include <gtest/gtest.h>

namespace tsumugi {
namespace {

TEST(Random15, FollowsTheClassicSequence) {
  struct Case {
    uint32_t seed;
    int first[5];
  };
  // seed * 214013 + 2531011, bits 16-30 of the new seed.
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
  };
  for (const Case& c : cases) {
    SeedRandom(c.seed);
    for (int expected : c.first) EXPECT_EQ(Random15(), expected) << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace tsumugi
