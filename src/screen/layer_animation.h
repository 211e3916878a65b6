// The frame animations of the two character layers.
#pragma once

#include <cstdint>
#include <span>

#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {

// One composed frame of animation `animation` (0 LayerCharacterA, 1
// LayerCharacterB) on `layer`, whose picture and mask are colour and mask.
// Called by the compositor under RenderLock. Always true.
bool StepLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                        PictureBuffer& mask);

// The menu-script keyword Anime_SetFrame for animation `animation` (0-2):
// arguments 1-9 (`args[0]`-`args[8]`) are the picture, the frame, the
// ticks per frame and the frame's x, y, srcX, srcY, width, height. The
// definition's tick counter restarts. An animation or frame outside the
// tables changes nothing. Always true.
bool DefineLayerAnimationFrame(int32_t animation, std::span<const int32_t> args);

// A click during Anime_Wait: the layer's frame index becomes the last frame
// of animation `animation` (0 LayerCharacterA, 1 LayerCharacterB).
void SkipLayerAnimationToEnd(int animation, int layer);

}  // namespace tsumugi
