#include "screen/post_effects.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {

int32_t LastJitterDirection = 0;

namespace {

// The saved frame the shifted picture is copied from. The TransitionMask is
// not used for this: a rule wipe or telop reading it in the next frame would
// see the shaken copy instead of its mask.
std::vector<uint8_t> savedFrame;

int PositiveMod(int32_t value, int divisor) {
  const int rest = static_cast<int>(value % divisor);
  return rest < 0 ? rest + divisor : rest;
}

// The saved frame moved dx pixels right and dy rows down on screen; what it
// no longer covers is black.
void DrawShifted(int dx, int dy) {
  const int w = ScreenWidth;
  const int h = ScreenHeight;
  const size_t bytes = ScreenPictureBytes();
  savedFrame.resize(bytes);
  std::memcpy(savedFrame.data(), FrameBuffer.data(), bytes);
  std::memset(FrameBuffer.data(), 0, bytes);
  const int columns = w - std::abs(dx);
  if (columns <= 0) return;
  const size_t rowBytes = static_cast<size_t>(w) * 3;
  const size_t runBytes = static_cast<size_t>(columns) * 3;
  const size_t dstColumn = static_cast<size_t>(std::max(dx, 0)) * 3;
  const size_t srcColumn = static_cast<size_t>(std::max(-dx, 0)) * 3;
  for (int row = std::max(dy, 0); row < std::min(h, h + dy); ++row) {
    // Screen rows count down from the top; memory rows up from the bottom.
    const size_t dstRow = static_cast<size_t>(h - 1 - row) * rowBytes;
    const size_t srcRow = static_cast<size_t>(h - 1 - (row - dy)) * rowBytes;
    std::memcpy(FrameBuffer.data() + dstRow + dstColumn, savedFrame.data() + srcRow + srcColumn,
                runBytes);
  }
}

// Shake phases: 0 one way, 2 the other, 1 and 3 in place. A wide shake
// cycles over three phases, a narrow one over four.
int ShakePhase(int32_t amplitude, int32_t counter) {
  return PositiveMod(counter, amplitude > 8 ? 3 : 4);
}

int ShakeOffset(int phase, int amplitude) {
  if (phase == 0) return amplitude;
  if (phase == 2) return -amplitude;
  return 0;
}

}  // namespace

bool ApplyPostEffects() {
  LayerRecord& effect = LayerTable[LayerEffect];
  if (!(effect.state & LayerStateScreenEffects)) return true;
  const size_t bytes = ScreenPictureBytes();
  if (bytes == 0 || FrameBuffer.size() < bytes) return true;
  const int32_t counter = effect.speed;
  if (effect.state & LayerStateShakeVertical) {
    const int a = std::clamp(effect.x, 0, ScreenHeight);
    const int dy = ShakeOffset(ShakePhase(effect.x, counter), a);
    if (dy != 0) DrawShifted(0, dy);
    effect.speed = counter + 1;
  } else if (effect.state & LayerStateShakeHorizontal) {
    const int a = std::clamp(effect.x, 0, ScreenWidth);
    const int dx = ShakeOffset(ShakePhase(effect.x, counter), a);
    if (dx != 0) DrawShifted(dx, 0);
    effect.speed = counter + 1;
  } else if (effect.state & LayerStateJitter) {
    int d = PositiveMod(counter, 4);
    if (d == LastJitterDirection) d = (d + 2) % 4;
    const int a = std::clamp(effect.x, 0, std::min(ScreenWidth, ScreenHeight));
    // 0 right and up, 1 right and down, 2 left and up, 3 left and down.
    const int dx = d < 2 ? a : -a;
    const int dy = (d % 2 == 0) ? -a : a;
    DrawShifted(dx, dy);
    effect.speed = counter + 1;
    LastJitterDirection = d;
  } else {
    // Inversion; the counter stands still.
    for (size_t i = 0; i < bytes; ++i) FrameBuffer[i] = static_cast<uint8_t>(255 - FrameBuffer[i]);
  }
  return true;
}

}  // namespace tsumugi
