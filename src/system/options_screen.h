// The options screen (GameMode 50): its page from the definition archive,
// its drawing on the render thread, and the pointer over it.
#pragma once

#include <cstdint>

#include "state/pictures.h"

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
// GameMode 50 with the page of `entry`: the control tables cleared and
// filled by the page's commands. False after a missing definition archive
// was reported.
bool LoadOptionsDefinition(int32_t entry);

// The render thread's frame of GameMode 50. True.
bool DrawOptionsScreen();

// The voice panel's pictures (800x600, colour and mask), kept from the
// page that loaded them until shutdown.
bool LoadOptionsOverlay(int32_t entry);
bool IsOptionsOverlayLoaded();
const PictureBuffer& GetOptionsOverlay(bool mask);
void FreeOptionsOverlay();

// The pointer in game coordinates: the highlight and the slider drags on a
// move, the control's setting on a left click, the return control on a
// right click. True.
bool HoverOptionsScreen(int px, int py);
bool ClickOptionsScreen(int px, int py);
bool CancelOptionsScreen();

}  // namespace tsumugi
