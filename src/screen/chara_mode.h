// The character mode: three character slots and a change slot with their
// own pictures, masks and blink strips.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "state/pictures.h"

namespace tsumugi {

inline constexpr int kCharaModeSlots = 3;
inline constexpr int kCharaModeChangeSlot = 3;  // buffer index of the change slot
inline constexpr int kBlinkTableSize = 64;
inline constexpr size_t kCharaModeBufferBytes = 1440008;
// The LayerTable records of the mode.
inline constexpr int kCharaModeSlotRecord = 40;         // 40-42, slots 0-2
inline constexpr int kCharaModeStripRecord = 43;        // 43-45, their strips
inline constexpr int kCharaModeChangeRecord = 46;       // the change slot
inline constexpr int kCharaModeChangeStripRecord = 47;  // its strip
inline constexpr int kCharaModeFadeRecord = 48;         // the fade of all slots
// Record 47's state bit: the strip shows once the change is done.
inline constexpr int32_t kCharaModeStripShowsAfter = 0x10;

// Set by AllocateCharaModeBuffers.
extern uint8_t CharaMode;

// Per row of a screen-sized mask (top-down), a bit for each group of 8
// pixels (from column 0) whose bytes are all 0, and one for each whose bytes
// are all 255. Empty: not measured, every row is drawn whole.
struct MaskRowSpans {
  int width = 0;
  int rows = 0;
  int wordsPerRow = 0;
  std::vector<uint64_t> clear;  // rows x wordsPerRow
  std::vector<uint64_t> opaque;
};

// Slots 0-2 and the change slot: picture, mask, strip, strip mask, and where
// the two masks are clear or fully set (a clear pixel leaves the frame as it
// is, so the drawing passes over it; where the mask is set it need not be
// read).
struct CharaModeSlotBuffers {
  PictureBuffer picture;
  PictureBuffer mask;
  PictureBuffer strip;
  PictureBuffer stripMask;
  MaskRowSpans maskSpans;
  MaskRowSpans stripMaskSpans;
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

// Makes the sixteen buffers (once: a repeated call keeps the ones that
// exist) and turns the mode on.
void AllocateCharaModeBuffers();
void FreeCharaModeBuffers();
bool IsCharaMode();
// Decodes `picture` (and `strip` when non-zero) at screen size into slot
// 0-2's buffers, names them in the slot's records (40 + slot, 43 + slot) and
// restarts its blink timer at a random table position; any other slot value
// loads the change slot (records 46 and 47). False while the mode is off.
// The caller holds RenderLock.
bool SetCharaModeImages(int32_t picture, int32_t strip, int32_t slot);
// Fills slot 0-2's interval table from item `entry` of the definition
// archive: the first quoted list of the item's first command, up to 64
// comma-separated numbers of up to 3 characters each, every one kept as a
// signed byte (missing ones 0). False when the archive is missing
// (reported, QuitFlag set) or the slot is out of range; an unreadable item
// leaves a table of zeros.
bool LoadBlinkTable(int32_t entry, int32_t slot);
// Draws the three slots and the change slot into the FrameBuffer in place
// of the two character layers, and advances the blink timers (once per
// composed frame, under RenderLock). False while the mode is off.
bool DrawCharaModeCharacters();
// A new random table position and all four counters 0. Other slots: nothing.
void ResetBlinkCounters(int slot);
// Measures the spans of buffer `index`'s mask (and of its strip mask when
// `strip`), as the loaders do after every decode.
void MeasureCharaModeMasks(int index, bool strip);
// The change slot's four buffers copied into slot 0-2 (W*H*3 bytes each).
// Nothing while the buffers do not exist or for another slot.
void CopyCharaModeChangeSlot(int slot);

}  // namespace tsumugi
