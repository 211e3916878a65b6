// How the game picture stands in the window: 1:1, or the scaled full screen
// with bars at the sides; the mapping between window and game coordinates
// that follows from it; and the keyboard hook's Windows-key lock.
#pragma once

#include <cstdint>

namespace tsumugi {

struct PresenterStateRecord {
  uint8_t scaled = 0;
  float scale = 1.0f;
  float xOffset = 0.0f;
  float yOffset = 0.0f;
  float pictureWidth = 800.0f;
  float baseHeight = 600.0f;
};
extern PresenterStateRecord PresenterState;

// The two presentations: the picture 1:1, and the 800x600 picture enlarged by
// 1.2 into a 1280x720 back buffer with 160-pixel bars at the sides.
inline constexpr PresenterStateRecord kUnscaledPresenterState{0, 1.0f, 0.0f, 0.0f, 800.0f, 600.0f};
inline constexpr PresenterStateRecord kScaledPresenterState{1, 1.2f, 160.0f, 0.0f, 960.0f, 720.0f};
inline constexpr int kScaledWidth = 1280;
inline constexpr int kScaledHeight = 720;

// Window to game coordinates; false for a point on the side bars of the
// scaled full screen. And back.
bool WindowToGameCoords(int& x, int& y);
bool GameToWindowCoords(int& x, int& y);

// While set, the lone Windows keys are swallowed and a playing movie is
// stopped before a Windows-key combination leaves full screen.
extern int WindowsKeyLock;
void SetWindowsKeyLock(bool on);

// Set when the scaled 1280x720 full screen may not be used: a 4:3 or 5:4
// desktop, or a presenter without its 800x600 frame texture.
extern uint8_t WideModeBlocked;
bool IsWideModeBlocked();

}  // namespace tsumugi
