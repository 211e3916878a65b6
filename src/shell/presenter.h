// The presenter: uploads each composed frame into the frame texture and hands
// it to the platform's presentation device; owns windowed / full-screen
// presentation, the scaled 1280x720 full screen, device-loss recovery and the
// mapping between window and game coordinates.
//
// Everything here runs under RenderLock (the render thread for PresentFrame,
// the main thread for the rest), except at start-up while rendering is off.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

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

// 0 done, 1 no Direct3D object, 2 no device, 3 no sprite, 4 no frame texture.
int CreateDirect3DDevice(int width, int height, bool windowed);
void ReleaseDirect3D();
// Presents one bottom-up 24-bit frame of ScreenWidth x ScreenHeight. False
// when nothing was presented (no device, no texture, a frame too short for
// the screen size, a lost device).
bool PresentFrame(const std::vector<uint8_t>& frame);
bool RecoverDirect3DDevice();
bool RecreateDirect3DDevice();
bool SetPresenterMode(bool windowed, bool scaled, float width, float height);
bool ApplyPresentParameters(int width, int height, bool windowed);
// False when the texture could not be made at that size.
bool CreateMovieTexture(int width, int height);
bool CreateLargeMovieTexture(int width, int height);
bool IsOutsideVerticalBlank();
bool WindowToGameCoords(int& x, int& y);
bool GameToWindowCoords(int& x, int& y);

// What the device was last asked for.
const PresentParams& CurrentPresentParams();

}  // namespace tsumugi
