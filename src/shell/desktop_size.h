#pragma once

#include <cstdint>

namespace tsumugi {

extern int32_t DesktopWidth;
extern int32_t DesktopHeight;

// Reads the desktop size; a 4:3 or 5:4 desktop blocks the scaled 1280x720
// full screen.
void ReadDesktopSize();
int GetDesktopWidth();
int GetDesktopHeight();

}  // namespace tsumugi
