/*
 * Advances each active slot by one step per call: the target record holds the motion's state,
 * speed and final rectangle, while the layer record holds the rectangle being drawn. Sideways
 * motions take two states, one that changes the visible width and one that moves the whole sprite,
 * and a change of state takes effect on the next call. Reaching the end clears the target's state
 * and lets the script run.
 */
#include "screen/character_motion.h"

#include <algorithm>
#include <limits>

#include "state/layers.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

// Saturates at the int32_t limits instead of overflowing. Callers negate the step in 64 bits
// because the lowest int32_t has no positive counterpart.
int32_t Add(int32_t value, int64_t delta) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta,
                                                  std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// No other slot is consulted, so the first motion to end releases the script.
void EndMotionWait() {
  WaitLayer = 0;
  ScriptRunning = 1;
}

void Arrive(LayerRecord& layer, LayerRecord& target) {
  layer.x = target.x;
  layer.y = target.y;
  layer.width = target.width;
  layer.height = target.height;
  layer.srcX = target.srcX;
  layer.srcY = target.srcY;
  target.state = 0;
  EndMotionWait();
}

void Vanish(LayerRecord& layer, LayerRecord& target) {
  layer.state = 0;
  target.state = 0;
  EndMotionWait();
}

void StepSlot(LayerRecord& l, LayerRecord& t) {
  const int32_t step = t.speed;
  switch (t.state) {
    case MotionEnterLeft:
      l.width = Add(l.width, step);
      // The source column moves back as the width grows, so the sprite's right-hand columns appear
      // first: from srcX 300 and width 0, a step of 20 shows columns 280 to 299.
      l.srcX = Add(l.srcX, -int64_t{step});
      if (l.width >= t.width) {
        l.width = t.width;
        t.state = MotionEnterLeftMove;
      }
      break;
    case MotionEnterLeftMove:
      l.x = Add(l.x, step);
      // Landing exactly on the target takes one more step: with target 100 and step 10, x goes 90,
      // 100, 110, and Arrive puts it back to 100 within the same call.
      if (l.x > t.x) Arrive(l, t);
      break;
    case MotionLeaveLeft:
      l.x = Add(l.x, -int64_t{step});
      if (l.x < 0) {
        l.x = 0;
        t.state = MotionLeaveLeftShrink;
      }
      break;
    case MotionLeaveLeftShrink:
      l.srcX = Add(l.srcX, step);
      l.width = Add(l.width, -int64_t{step});
      if (l.width < 0) Vanish(l, t);
      break;
    case MotionEnterRight:
      l.width = Add(l.width, step);
      l.x = Add(l.x, -int64_t{step});
      if (l.width >= t.width) {
        l.width = t.width;
        t.state = MotionEnterRightMove;
      }
      break;
    case MotionEnterRightMove:
      l.x = Add(l.x, -int64_t{step});
      if (l.x < t.x) Arrive(l, t);
      break;
    case MotionLeaveRight:
      l.x = Add(l.x, step);
      if (int64_t{l.x} + l.width >= ScreenWidth) {
        l.x = Add(ScreenWidth, -int64_t{l.width});
        t.state = MotionLeaveRightShrink;
      }
      break;
    case MotionLeaveRightShrink:
      l.x = Add(l.x, step);
      l.width = Add(l.width, -int64_t{step});
      if (l.width <= 0) Vanish(l, t);
      break;
    case MotionRise:
      l.height = Add(l.height, step);
      l.y = Add(l.y, -int64_t{step});
      if (l.height > t.height) Arrive(l, t);
      break;
    case MotionSink:
      l.y = Add(l.y, step);
      l.height = Add(l.height, -int64_t{step});
      if (l.height < 0) Vanish(l, t);
      break;
    case MotionDrop:
      l.height = Add(l.height, step);
      l.srcY = Add(l.srcY, -int64_t{step});
      if (l.height > t.height) {
        Arrive(l, t);
        l.state = LayerStateShown;
      }
      break;
    case MotionLeaveUp:
      l.srcY = Add(l.srcY, step);
      l.height = Add(l.height, -int64_t{step});
      if (l.height < 0) Vanish(l, t);
      break;
    default:
      break;
  }
}

// A motion never reads left of or above the sprite's first pixel, nor
// past its right or bottom edge.
void ClipToSprite(LayerRecord& l) {
  l.srcX = std::max(l.srcX, 0);
  l.srcY = std::max(l.srcY, 0);
  // Sprite pictures are read as screen-sized, so on an 800-wide screen srcX 700 with width 200 is
  // cut to 100.
  if (l.width > 0 && int64_t{l.srcX} + l.width > ScreenWidth)
    l.width = std::max<int32_t>(0, ScreenWidth - l.srcX);
  if (l.height > 0 && int64_t{l.srcY} + l.height > ScreenHeight)
    l.height = std::max<int32_t>(0, ScreenHeight - l.srcY);
}

}  // namespace

void StepCharacterMotion() {
  for (int slot = 0; slot < 3; ++slot) {
    LayerRecord& target = AuxLayerTable[AuxCharacterMotion + slot];
    if (target.state == 0) continue;
    LayerRecord& layer = LayerTable[LayerCharacterA + slot];
    StepSlot(layer, target);
    ClipToSprite(layer);
  }
}

}  // namespace tsumugi
