// The frame animations of the two character layers.
#pragma once

#include <cstdint>
#include <span>

#include "state/animations.h"
#include "state/layers.h"
#include "state/pictures.h"

namespace tsumugi {

// One composed frame of animation `animation` (0 LayerCharacterA, 1
// LayerCharacterB) on `layer`, whose picture and mask are colour and mask:
// the layer takes its frame's rectangle and picture, the tick counter moves
// the frame on, and the end of a play-once animation sets ScriptRunning.
// Called by the compositor under RenderLock. Always true.
bool StepLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                        PictureBuffer& mask);
// The same step without its picture: true when the object of `animation`
// is left to be loaded (the compositor loads only the cut it draws).
bool AdvanceLayerAnimation(LayerRecord& layer, int animation, PictureBuffer& colour,
                           PictureBuffer& mask);

// The menu-script keyword Anime_SetFrame for animation `animation` (0-2):
// arguments 1-9 (`args[0]`-`args[8]`) are the picture, the frame, the
// ticks per frame and the frame's x, y, srcX, srcY, width, height. The
// definition's tick counter restarts. An animation or frame outside the
// tables changes nothing. Always true.
bool DefineLayerAnimationFrame(int32_t animation, std::span<const int32_t> args);

// The definition's end frame count; false (nothing changed) for an
// animation outside 0-2 or a count outside 0-128.
bool SetLayerAnimationEnd(int32_t frames, int32_t animation);

// The object's picture, decoded at the screen size into its colour and mask
// buffers. Decoded pictures are kept by picture number, so that a frame
// shown again is copied rather than decoded; a picture that could not be
// read is not tried again (a missing archive is reported once).
void LoadLayerAnimationImage(const LayerAnimationObject& object);
// The same picture, but only its cut that `layer` draws (its srcX, srcY,
// width and height) is copied into the object's buffers: what the
// compositor reads of them until the next step.
void LoadLayerAnimationRect(const LayerAnimationObject& object, const LayerRecord& layer);
// Drops the kept pictures (at shutdown).
void FreeLayerAnimationCache();

// A click during Anime_Wait: the frame index of LayerTable record `layer`
// becomes the last frame of animation `animation` (0 LayerCharacterA, 1
// LayerCharacterB).
void SkipLayerAnimationToEnd(int animation, int layer);

}  // namespace tsumugi
