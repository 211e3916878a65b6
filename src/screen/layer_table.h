// The whole visible scene: the LayerTable (64 records indexed by LayerIndex,
// index 0 never a layer) and the AuxLayerTable (32 records). Written on the
// main thread under RenderLock, read by the compositor on the render thread.
#pragma once

#include <cstdint>

namespace tsumugi {

struct LayerRecord {
  int32_t x;
  int32_t y;
  int32_t srcX;
  int32_t srcY;
  int32_t width;
  int32_t height;
  int32_t alpha;
  int32_t imageId;
  int32_t state;
  int32_t speed;
};
static_assert(sizeof(LayerRecord) == 40);

enum LayerIndex : int {
  LayerBackground = 1,
  LayerSecondBackground = 2,
  LayerCharacterA = 3,
  LayerCharacterB = 4,
  LayerMessageWindow = 5,
  LayerMessageText = 6,
  LayerClickIcon = 7,
  LayerNameWindow = 8,
  LayerParts = 9,
  LayerScreenFade = 10,
  LayerAnimeSheet = 11,
  LayerEffect = 12,
  LayerModePanel = 13,
  LayerMovie = 14,
  LayerCharacterChange = 15,
  LayerWindowButtons = 16,  // records 16-18, 25, 26
  LayerAnimeWait = 19,
  LayerWindowOption = 21,
  LayerSelection = 22,
  LayerObjectPart = 23,
  LayerObjectTarget = 24,
  LayerRuleTransition = 27,
  LayerSlotRoll = 28,
  LayerObjectAnime = 29,
  LayerOverlay = 30,
  LayerTelop = 31,
  LayerCharaMode = 40,  // slots 40-48
};

inline constexpr int kLayerTableSize = 64;
inline constexpr int kAuxLayerTableSize = 32;

extern LayerRecord LayerTable[kLayerTableSize];
extern LayerRecord AuxLayerTable[kAuxLayerTableSize];

// Movie state bits of LayerMovie read by the presenter.
inline constexpr int32_t MovieStatePreview = 0x1;
inline constexpr int32_t MovieStateFullScreen = 0x1000;

// The layer (or wait code) of the transition the script waits on, and the
// millisecond time the running transition started.
extern int32_t WaitLayer;
extern uint32_t TransitionStart;

// The speeds of script speed arguments 1-4 (0 acts at once).
inline constexpr int32_t StandardFadeSpeeds[4] = {1593, 2800, 4500, 6200};

// The level of the running fade: trunc(single(elapsed ms since
// TransitionStart) * single(speed / 10000)). Elapsed time is taken with
// 32-bit wrap-around. A fade in ends at the first step whose level exceeds
// 255, a fade out when 255 minus the level is negative.
int FadeLevel(int32_t speed);
// The same for a given elapsed time (the arithmetic without the clock).
int FadeLevelAt(uint32_t elapsedMs, int32_t speed);

// Zeroes the whole LayerTable.
void ClearLayerTable();

}  // namespace tsumugi
