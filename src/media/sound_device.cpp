#include "media/sound_device.h"

namespace tsumugi {

// The mixer and its channels are not part of the program yet: start-up goes
// on without a device and nothing plays.
bool InitAudio() { return true; }
void ShutdownAudio() {}

// Without channels there is no fade to advance and no tick to play.
bool UpdateAudioFades() { return true; }
bool PlayTickSound() { return true; }

}  // namespace tsumugi
