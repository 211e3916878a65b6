// The frame animations of the two character layers.
#pragma once

#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {

// One composed frame of animation `animation` (0 LayerCharacterA, 1
// LayerCharacterB) on `layer`, whose picture and mask are colour and mask.
// Called by the compositor under RenderLock. Always true.
bool StepLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                        PictureBuffer& mask);

// A click during Anime_Wait: the layer's frame index becomes the last frame
// of animation `animation` (0 LayerCharacterA, 1 LayerCharacterB).
void SkipLayerAnimationToEnd(int animation, int layer);

}  // namespace tsumugi
