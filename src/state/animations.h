// The records of the two animation mechanisms: the five time-driven
// animation slots of the script animations, and the three frame animations
// of the character layers with their animation objects. The screen steps
// them, the menu scripts fill their frames and the saved games keep them.
#pragma once

#include <cstdint>

#include "state/pictures.h"

namespace tsumugi {

inline constexpr int kAnimeSlots = 5;
inline constexpr int kAnimeSlotFrames = 32;

// One frame of an animation slot (SetFrame and SetFile of the menu scripts).
struct AnimeSlotFrame {
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
  int32_t delay;    // ms
  int32_t unused;
  int32_t picture;  // the raw frame index for the raw variants
};
static_assert(sizeof(AnimeSlotFrame) == 36);

struct AnimeSlotRecord {
  int32_t frame;       // current frame
  int32_t lastChange;  // ms of the last frame change
  int32_t entry;       // the slot's definition entry
  int32_t mode;        // AnimeSlotMode bits, one mode at a time
  int32_t pause;       // ms
  int32_t lastFrame;   // index of the last frame
  AnimeSlotFrame frames[kAnimeSlotFrames];
};
static_assert(sizeof(AnimeSlotRecord) == 1176);

extern AnimeSlotRecord AnimeSlot[kAnimeSlots];

// AnimeSlotRecord.mode: one mode at a time.
inline constexpr int32_t AnimeSlotStopped = 0;
inline constexpr int32_t AnimeSlotLoop = 0x1;
inline constexpr int32_t AnimeSlotOnce = 0x2;          // then a random pause
inline constexpr int32_t AnimeSlotPausing = 0x4;       // the random pause
inline constexpr int32_t AnimeSlotHeld = 0x8;          // shown with a fixed wait, not stepped
inline constexpr int32_t AnimeSlotRawLoop = 0x100;
inline constexpr int32_t AnimeSlotRawOnce = 0x200;     // then a random pause
inline constexpr int32_t AnimeSlotRawPausing = 0x400;  // the random pause
inline constexpr int32_t AnimeSlotRawOnceFixed = 0x800;  // then the fixed pause
inline constexpr int32_t AnimeSlotRawFixedPausing = 0x1000;

inline constexpr int kLayerAnimations = 3;
inline constexpr int kLayerAnimationFrames = 128;

struct LayerAnimationFrame {
  int16_t picture;
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
};

// Definition n animates LayerTable record 3 + n. The first four fields are
// the part a saved game keeps.
struct LayerAnimationRecord {
  int32_t tickCounter;
  int32_t endCount;       // frames
  int32_t ticksPerFrame;
  int32_t spare;
  LayerAnimationFrame frames[kLayerAnimationFrames];
};
extern LayerAnimationRecord LayerAnimation[kLayerAnimations];

// The buffers a definition draws into, its current picture and the
// definition entry it was set up from.
struct LayerAnimationObject {
  PictureBuffer* colour = nullptr;
  PictureBuffer* mask = nullptr;
  int32_t picture = 0;
  int32_t entry = 0;
};
extern LayerAnimationObject LayerAnimationObjects[kLayerAnimations];

}  // namespace tsumugi
