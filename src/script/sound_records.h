// The script state of the sound commands that saved games keep.
#pragma once

#include <cstdint>

namespace tsumugi {

// The random ambient effect of SetRandSE (56 bytes, saved whole).
inline constexpr int kRandomSeListSize = 10;
struct RandomSeStateRecord {
  int32_t list[kRandomSeListSize];  // sound-effect numbers
  int32_t interval;                 // frames
  int32_t count;
  int32_t frameCounter;
  int32_t active;
};
static_assert(sizeof(RandomSeStateRecord) == 56);
extern RandomSeStateRecord RandomSeState;

}  // namespace tsumugi
