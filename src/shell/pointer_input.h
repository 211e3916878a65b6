// The pointer: its position, the hover of the current screen and the left
// click, dispatched by GameMode.
#pragma once

#include <cstdint>

namespace tsumugi {

// The pointer in window-client coordinates, refreshed by PollMouseHover.
struct MousePositionRecord {
  int32_t x;
  int32_t y;
};
extern MousePositionRecord MousePosition;

// Reads the pointer into MousePosition and runs the hover of the current
// mode. Always true.
bool PollMouseHover();
// The left click at (x, y) in window-client coordinates; false when the
// click guard refused it.
bool HandleLeftClick(int x, int y);
// A left click at the game point (0, 0): the window point (the picture's x
// offset, 0) in the scaled full screen, else (0, 0).
bool AdvanceByClick();

}  // namespace tsumugi
