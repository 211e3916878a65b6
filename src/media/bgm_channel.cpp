#include "media/sound_device.h"

namespace tsumugi {

int32_t BgmFadeFlags = 0;

// No music channel is ever created yet, so there is nothing to stop.
bool StopBgmChannel() { return true; }

}  // namespace tsumugi
