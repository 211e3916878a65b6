#include "common/random.h"

namespace tsumugi {
namespace {
uint32_t randomSeed = 1;
}

void SeedRandom(uint32_t seed) { randomSeed = seed; }

int Random15() {
  randomSeed = randomSeed * 214013u + 2531011u;
  return static_cast<int>((randomSeed >> 16) & 0x7fff);
}

}  // namespace tsumugi
