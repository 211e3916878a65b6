#include "common/random.h"

#include <atomic>

namespace tsumugi {
namespace {
// The render thread draws from it too (the random movie frames), so every
// step is one atomic update: no value is lost or drawn twice.
std::atomic<uint32_t> randomSeed{1};
}

void SeedRandom(uint32_t seed) { randomSeed.store(seed); }

int Random15() {
  uint32_t seed = randomSeed.load();
  uint32_t next = seed * 214013u + 2531011u;
  while (!randomSeed.compare_exchange_weak(seed, next)) next = seed * 214013u + 2531011u;
  return static_cast<int>((next >> 16) & 0x7fff);
}

}  // namespace tsumugi
