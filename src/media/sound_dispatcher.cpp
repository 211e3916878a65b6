#include "media/sound_dispatcher.h"

namespace tsumugi {

// The channels and archives are not part of the program yet: every sound
// counts as skipped and nothing is playing that could be stopped.
bool PlayGameSound(int32_t, int32_t) { return true; }
bool StopSoundChannels(int32_t) { return true; }

}  // namespace tsumugi
