/*
 * Defines the shared sound state: the replay keys start forgotten at -1, the fade and the random
 * effect idle at zero.
 */
#include "state/sound.h"

namespace tsumugi {

int32_t LastVoiceIndex = -1;
int32_t LastVoiceKeyCharacter = -1;
int32_t LastVoiceExIndex = -1;
int32_t LastVoiceCharacter = 0;

int32_t BgmFadeDuration = 0;
int32_t CurrentBgmTrack = 0;
int32_t BgmFadeFlags = 0;
uint32_t BgmFadeStartTime = 0;

RandomSeStateRecord RandomSeState{};

}  // namespace tsumugi
