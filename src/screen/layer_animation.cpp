/*
 * Moves a layer through its animation's frame table, one tick per call. AdvanceLayerAnimation
 * copies the current frame's rectangle into the layer and leaves the picture number and target
 * buffers in LayerAnimationObjects, from which StepLayerAnimation has the image loaded. The
 * endCount set by SetLayerAnimationEnd decides when a run ends or starts over.
 */
#include "screen/layer_animation.h"

#include "state/run_state.h"

namespace tsumugi {

bool StepLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                        PictureBuffer& mask) {
  if (AdvanceLayerAnimation(layer, animation, colour, mask))
    LoadLayerAnimationImage(LayerAnimationObjects[animation]);
  return true;
}

bool AdvanceLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                           PictureBuffer& mask) {
  if (animation < 0 || animation >= kLayerAnimations) return false;
  LayerAnimationRecord& definition = LayerAnimation[animation];
  const bool once = (layer.state & LayerStateLayerAnime) != 0;
  const int32_t k = layer.speed;
  // A frame index from outside the table (a saved game's) ends the run.
  if (k < 0 || k >= kLayerAnimationFrames) {
    // Nothing is left to load on this tick; a looping run starts again at frame 0 on the next one.
    if (once) {
      layer.state = LayerStateAnimeEnded;
      ScriptRunning = 1;
    } else {
      layer.speed = 0;
    }
    return false;
  }
  const LayerAnimationFrame& frame = definition.frames[k];
  layer.x = frame.x;
  layer.y = frame.y;
  layer.srcX = frame.srcX;
  layer.srcY = frame.srcY;
  layer.width = frame.width;
  layer.height = frame.height;
  LayerAnimationObject& object = LayerAnimationObjects[animation];
  object.colour = &colour;
  object.mask = &mask;
  object.picture = frame.picture;

  definition.tickCounter += 1;
  // With ticksPerFrame 3 and endCount 2, frames 0 and 1 last three calls each. The sixth call
  // still hands over frame 1, then ends the run or rewinds it.
  if (definition.tickCounter >= definition.ticksPerFrame) {
    layer.speed += 1;
    definition.tickCounter = 0;
  }
  if (layer.speed >= definition.endCount) {
    if (once) {
      layer.state = LayerStateAnimeEnded;
      ScriptRunning = 1;
    } else {
      layer.speed = 0;
    }
  }
  return true;
}

bool SetLayerAnimationEnd(int32_t frames, int32_t animation) {
  if (animation < 0 || animation >= kLayerAnimations) return false;
  if (frames < 0 || frames > kLayerAnimationFrames) return false;
  LayerAnimation[animation].endCount = frames;
  return true;
}

}  // namespace tsumugi
