// The one random generator of the program: 15-bit values from the classic
// linear congruential step. Seeded from the clock at start-up; tests seed it.
#pragma once

#include <cstdint>

namespace tsumugi {

void SeedRandom(uint32_t seed);
int Random15();  // 0..32767

}  // namespace tsumugi
