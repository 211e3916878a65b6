/*
 * Keeps the current presentation and converts points between window and game coordinates through
 * it. Both conversions rewrite their arguments in place, and leave them untouched while the
 * picture is unscaled.
 */
#include "state/presentation.h"

namespace tsumugi {

PresenterStateRecord PresenterState = kUnscaledPresenterState;
int WindowsKeyLock = 0;
uint8_t WideModeBlocked = 0;

bool IsWideModeBlocked() { return WideModeBlocked != 0; }

namespace {

// The one scaled mode maps window x 160..1120 onto the picture.
constexpr double kScaledToGame = 0.8333333;

}  // namespace

bool WindowToGameCoords(int& x, int& y) {
  if (PresenterState.scaled == 0) return true;
  const double left = PresenterState.xOffset;
  if (x < left || x > kScaledWidth - left) return false;
  // At the right edge, x = 1120 gives 960 * 0.8333333 = 799.99997, cut to 799; a factor just under
  // 5/6 keeps that edge inside the 800-pixel picture.
  x = static_cast<int>((x - left) * kScaledToGame);
  y = static_cast<int>(y * kScaledToGame);
  return true;
}

bool GameToWindowCoords(int& x, int& y) {
  if (PresenterState.scaled == 0) return true;
  x = static_cast<int>(static_cast<float>(x) * PresenterState.scale + PresenterState.xOffset);
  y = static_cast<int>(static_cast<float>(y) * PresenterState.scale);
  return true;
}

void SetWindowsKeyLock(bool on) { WindowsKeyLock = on ? 1 : 0; }

}  // namespace tsumugi
