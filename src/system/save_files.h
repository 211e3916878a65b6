// The save files: the slot saves data\save%.2d.pkd and the short saves
// (quick save data\save99.pkd, automatic save data\Auto.pkd).
#pragma once

#include <cstdint>

namespace tsumugi {

// Restore a game. False when the file cannot be read; nothing is changed
// then.
bool ReadSlotSave(int32_t fileNumber);
bool ReadShortSave(const char* path);

}  // namespace tsumugi
