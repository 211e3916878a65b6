// The character mode: three character slots and a change slot with their
// own pictures, masks and blink strips.
#pragma once

#include <array>
#include <cstdint>

#include "state/pictures.h"

namespace tsumugi {

inline constexpr int kCharaModeSlots = 3;
inline constexpr int kCharaModeChangeSlot = 3;  // buffer index of the change slot
inline constexpr int kBlinkTableSize = 64;
inline constexpr size_t kCharaModeBufferBytes = 1440008;

// Set by AllocateCharaModeBuffers.
extern uint8_t CharaMode;

// Slots 0-2 and the change slot: picture, mask, strip, strip mask.
struct CharaModeSlotBuffers {
  PictureBuffer picture;
  PictureBuffer mask;
  PictureBuffer strip;
  PictureBuffer stripMask;
};
extern std::array<CharaModeSlotBuffers, 4> CharaModeBuffers;

// The blink timer of a slot (saved with the game).
struct BlinkStateRecord {
  int32_t position;     // in the interval table, 0-63
  int32_t waitCounter;
  int32_t phase;        // 0 waiting, 1 blinking
  int32_t tickCounter;
  int32_t frameCounter;
  int8_t intervals[kBlinkTableSize];  // frames to wait before each blink
  int32_t tableEntry;
};
extern BlinkStateRecord BlinkState[kCharaModeSlots];

void AllocateCharaModeBuffers();
void FreeCharaModeBuffers();
bool IsCharaMode();
// Draws the three slots and the change slot into the FrameBuffer in place
// of the two character layers, and advances the blink timers (once per
// composed frame, under RenderLock). False while the mode is off.
bool DrawCharaModeCharacters();
// Slot 0-2 (any other value: the change slot) takes sprite `picture` and,
// when `strip` is not 0, the strip sprite, and the records their numbers; a
// slot 0-2 also restarts its blink timer. False while the mode is off.
bool SetCharaModeImages(int32_t picture, int32_t strip, int slot);
// A new random table position and all four counters 0. Other slots: nothing.
void ResetBlinkCounters(int slot);
// The change slot's four buffers copied into slot 0-2 (W*H*3 bytes each).
// Nothing while the buffers do not exist or for another slot.
void CopyCharaModeChangeSlot(int slot);

}  // namespace tsumugi
