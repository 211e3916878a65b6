// The options screen.
#pragma once

#include <cstdint>

namespace tsumugi {

// Repaints the colour sample and the window pictures with the user
// WindowColor. True.
bool ApplyWindowColor();

// The definition entry the options screen opens with (SetOptionSetup).
void SetOptionsScreenEntry(int32_t entry);
// Whether a script has named the entry.
bool IsOptionsScreenSet();
// The GameMode the screen was opened from.
extern int32_t OptionsSavedMode;

// Opens the screen on the named entry. The caller holds RenderLock and has
// kept OptionsReturnState. False when the definition archive is missing
// (reported once the lock is released).
bool OpenOptionsScreen();
// GameMode 50 with the page of `entry`. False after a missing definition
// archive was reported.
bool LoadOptionsDefinition(int32_t entry);

}  // namespace tsumugi
