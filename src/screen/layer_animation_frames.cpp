/*
 * Fills one frame of an animation's table from nine script arguments, ignoring a short argument
 * list or an index outside the tables.
 */
#include <cstdint>
#include <span>

#include "screen/layer_animation.h"
#include "state/animations.h"

namespace tsumugi {
namespace {

constexpr size_t kFrameArguments = 9;

}  // namespace

bool DefineLayerAnimationFrame(int32_t animation, std::span<const int32_t> args) {
  if (animation < 0 || animation >= kLayerAnimations || args.size() < kFrameArguments) return true;
  const int32_t frame = args[1];
  if (frame < 0 || frame >= kLayerAnimationFrames) return true;
  LayerAnimationRecord& definition = LayerAnimation[animation];
  definition.tickCounter = 0;
  // The ticks per frame belong to the whole animation, so the frame defined last sets them for
  // all.
  definition.ticksPerFrame = args[2];
  LayerAnimationFrame& f = definition.frames[frame];
  f.picture = static_cast<int16_t>(args[0]);
  f.x = args[3];
  f.y = args[4];
  f.srcX = args[5];
  f.srcY = args[6];
  f.width = args[7];
  f.height = args[8];
  return true;
}

}  // namespace tsumugi
