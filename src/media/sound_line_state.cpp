#include "media/sound_lines.h"

namespace tsumugi {

// No sound line has a buffer yet: every play cursor reads 0 and there is no
// line state to clear.
int GetSoundLinePosition(int /*line*/) { return 0; }
void ClearSoundLineState(int /*line*/) {}
bool StopSoundLine(int /*line*/) { return true; }
bool StopAllSoundLines() { return true; }
void SetSoundLineVolume(int /*line*/, int32_t /*volume*/) {}
bool ApplySoundLineVolumes() { return true; }

}  // namespace tsumugi
