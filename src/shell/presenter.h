// The presenter: uploads each composed frame into the frame texture and hands
// it to the platform's presentation device; owns windowed / full-screen
// presentation, the scaled 1280x720 full screen, device-loss recovery and the
// mapping between window and game coordinates.
#pragma once

#include <cstdint>
#include <vector>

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

// 0 done, 1 no Direct3D object, 2 no device, 3 no sprite, 4 no frame texture.
int CreateDirect3DDevice(int width, int height, bool windowed);
void ReleaseDirect3D();
// Presents one bottom-up 24-bit frame of ScreenWidth x ScreenHeight.
bool PresentFrame(const std::vector<uint8_t>& frame);
bool RecoverDirect3DDevice();
bool RecreateDirect3DDevice();
bool SetPresenterMode(bool windowed, bool scaled, float width, float height);
bool ApplyPresentParameters(int width, int height, bool windowed);
bool CreateMovieTexture(int width, int height);
bool CreateLargeMovieTexture(int width, int height);
bool IsOutsideVerticalBlank();
bool WindowToGameCoords(int& x, int& y);
bool GameToWindowCoords(int& x, int& y);

}  // namespace tsumugi
