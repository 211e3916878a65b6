// The save and load screens (GameMode 51 and 52): the entries a script
// named for their pages and the mode they return to.
#pragma once

#include <cstdint>

namespace tsumugi {

// SetSaveSysSetup: the pages of the save and of the load screen.
bool SetSaveScreenEntries(int32_t saveEntry, int32_t loadEntry);
int32_t GetSaveScreenEntry();
int32_t GetLoadScreenEntry();
// The mode the screens go back to.
int32_t GetSaveScreenReturnMode();

// Reads page `entry`; `mode` becomes the return mode when it is 55, 63, 64,
// 67 or below 50. False after a missing definition archive was reported (at
// once, or once the lock is released when `deferred`).
bool LoadSaveScreenDefinition(int32_t entry, int32_t mode, bool deferred = true);

}  // namespace tsumugi
