// The pointer: its position, the hover of the current screen, the left click
// and the right-button cancel, all dispatched by GameMode. Text modes are
// handled here in full (the message-window buttons, the click that ends a
// click wait and archives the message); other screens get their own routines
// with the point in game coordinates.
#pragma once

#include <cstdint>

namespace tsumugi {

// The pointer in window-client coordinates, refreshed by PollMouseHover.
// Clicks act at this position, not at the coordinates of their event.
struct MousePositionRecord {
  int32_t x;
  int32_t y;
};
extern MousePositionRecord MousePosition;

// A millisecond deadline after an activation before which clicks are
// ignored (0 none).
extern uint32_t ClickGuard;
inline constexpr uint32_t kClickGuardMs = 50;

// Reads the pointer into MousePosition and runs the hover of the current
// mode. Always true.
bool PollMouseHover();
// The left click at (x, y) in window-client coordinates; false when the
// click guard refused it.
bool HandleLeftClick(int x, int y);
// The right click at (x, y) in window-client coordinates; false when the
// click only ended auto or skip mode.
bool HandleRightClick(int x, int y);
// A left click at the game point (0, 0): the window point (the picture's x
// offset, 0) in the scaled full screen, else (0, 0).
bool AdvanceByClick();

void StartClickGuard();
bool IsClickGuardElapsed();

// The wheel-down step of the scene viewer.
bool CountDownViewerWait();

}  // namespace tsumugi
