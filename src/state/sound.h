// The sound records the script, the screens and the saved games share: the
// music fade, the replay keys of the last voice and the random ambient
// effect.
#pragma once

#include <cstdint>

namespace tsumugi {

// The replay keys: index and character of the last based voice, index of the
// last extended voice; -1 when forgotten.
extern int32_t LastVoiceIndex;
extern int32_t LastVoiceKeyCharacter;
extern int32_t LastVoiceExIndex;
extern int32_t LastVoiceCharacter;  // the character of the last voice started

// The music fade.
inline constexpr int32_t BgmFadeOut = 0x1;
inline constexpr int32_t BgmFadeStopNow = 0x2;
extern int32_t BgmFadeDuration;  // ms
extern int32_t CurrentBgmTrack;  // 0 = none
extern int32_t BgmFadeFlags;
extern uint32_t BgmFadeStartTime;  // Os().NowMs() of the fade's start; 0 when none runs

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
