/*
 * Loads a character picture, and its strip if given, into one slot's buffers and records both ids
 * in LayerTable; a slot number out of range selects the change slot.
 */
#include <cstdint>

#include "screen/chara_mode.h"
#include "screen/picture_archives.h"
#include "state/layers.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

constexpr int kChangeSlotRecord = 46;
constexpr int kChangeStripRecord = 47;
constexpr int kStripRecords = 43;

void LoadInto(int32_t picture, PictureBuffer& colour, PictureBuffer& mask) {
  LoadSpritePicture(picture, colour, mask, ScreenWidth, ScreenHeight);
}

}  // namespace

bool SetCharaModeImages(int32_t picture, int32_t strip, int slot) {
  if (!IsCharaMode()) return false;
  const bool ownSlot = slot >= 0 && slot < kCharaModeSlots;
  CharaModeSlotBuffers& buffers = CharaModeBuffers[ownSlot ? slot : kCharaModeChangeSlot];
  LoadInto(picture, buffers.picture, buffers.mask);
  // A strip of 0 loads nothing and leaves the strip buffers as they were; only the recorded id
  // becomes 0.
  if (strip != 0) LoadInto(strip, buffers.strip, buffers.stripMask);
  if (!ownSlot) {
    LayerTable[kChangeSlotRecord].imageId = picture;
    LayerTable[kChangeStripRecord].imageId = strip;
    return true;
  }
  LayerTable[kStripRecords + slot].imageId = strip;
  LayerTable[LayerCharaMode + slot].imageId = picture;
  // The change slot has returned above, so only numbered slots restart their blink.
  ResetBlinkCounters(slot);
  return true;
}

}  // namespace tsumugi
