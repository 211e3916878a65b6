/*
 * Owns the buffers and blink records of the character slots, and keeps for each mask a bitmap of
 * its clear and fully set groups. Allocation comes first: it sets the flag without which loading
 * and copying do nothing. A load decodes into one slot's buffers, measures the masks, then names
 * the images in LayerTable; the change slot can later be copied into a numbered slot. The spans
 * must follow every change of the mask bytes, since the drawing skips or replaces mask pixels on
 * their word alone.
 */
#include "screen/chara_mode.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "common/random.h"
#include "screen/picture_archives.h"
#include "state/layers.h"
#include "state/screen_layout.h"

namespace tsumugi {

uint8_t CharaMode = 0;
std::array<CharaModeSlotBuffers, 4> CharaModeBuffers;
BlinkStateRecord BlinkState[kCharaModeSlots];

void AllocateCharaModeBuffers() {
  for (CharaModeSlotBuffers& slot : CharaModeBuffers) {
    // A repeated SetCharaMode would otherwise make 23 MB anew each time.
    if (slot.picture.size() == kCharaModeBufferBytes) continue;
    // Old spans would describe masks that are about to be zeroed; empty ones make the drawing take
    // the whole rectangle.
    slot.maskSpans = {};
    slot.stripMaskSpans = {};
    slot.picture.assign(kCharaModeBufferBytes, 0);
    slot.mask.assign(kCharaModeBufferBytes, 0);
    slot.strip.assign(kCharaModeBufferBytes, 0);
    slot.stripMask.assign(kCharaModeBufferBytes, 0);
  }
  CharaMode = 1;
}

void FreeCharaModeBuffers() {
  if (!CharaMode) return;
  for (CharaModeSlotBuffers& slot : CharaModeBuffers) slot = {};
  CharaMode = 0;
}

bool IsCharaMode() { return CharaMode != 0; }

bool SetCharaModeImages(int32_t picture, int32_t strip, int32_t slot) {
  if (!CharaMode) return false;
  const bool own = slot >= 0 && slot < kCharaModeSlots;
  CharaModeSlotBuffers& buffers = CharaModeBuffers[own ? slot : kCharaModeChangeSlot];
  LoadSpritePicture(picture, buffers.picture, buffers.mask, ScreenWidth, ScreenHeight);
  // With strip 0 the old strip pixels stay, and so do their spans, which still match them.
  if (strip != 0)
    LoadSpritePicture(strip, buffers.strip, buffers.stripMask, ScreenWidth, ScreenHeight);
  MeasureCharaModeMasks(own ? slot : kCharaModeChangeSlot, strip != 0);
  if (own) {
    LayerTable[kCharaModeStripRecord + slot].imageId = strip;
    LayerTable[kCharaModeSlotRecord + slot].imageId = picture;
    ResetBlinkCounters(slot);
  } else {
    LayerTable[kCharaModeChangeRecord].imageId = picture;
    LayerTable[kCharaModeChangeStripRecord].imageId = strip;
  }
  return true;
}

void ResetBlinkCounters(int slot) {
  if (slot < 0 || slot >= kCharaModeSlots) return;
  BlinkStateRecord& blink = BlinkState[slot];
  // Scales the draw to a table index: 16384 * 64 / 32768 = 32.
  blink.position = Random15() * kBlinkTableSize / 32768;
  blink.waitCounter = 0;
  blink.phase = 0;
  blink.tickCounter = 0;
  blink.frameCounter = 0;
}

namespace {

void CopyBuffer(PictureBuffer& dst, const PictureBuffer& src) {
  // The smallest of the three sizes bounds the copy, so an empty buffer on either side copies
  // nothing.
  const size_t bytes = std::min({ScreenPictureBytes(), dst.size(), src.size()});
  if (bytes > 0) std::memcpy(dst.data(), src.data(), bytes);
}

}  // namespace

void MeasureCharaModeMasks(int index, bool strip) {
  if (index < 0 || index >= static_cast<int>(CharaModeBuffers.size())) return;
  CharaModeSlotBuffers& buffers = CharaModeBuffers[index];
  const auto measure = [](const PictureBuffer& mask, MaskRowSpans& spans) {
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    // Cleared before the checks, so a mask too small to measure ends up unmeasured instead of
    // keeping stale bits.
    spans = {};
    if (w <= 0 || h <= 0 || mask.size() < ScreenPictureBytes()) return;
    // Rounded up so that a partial last group gets a bit: width 800 gives 100 groups in 2 words,
    // width 804 gives 101.
    const int groups = (w + 7) / 8;
    spans.width = w;
    spans.rows = h;
    spans.wordsPerRow = (groups + 63) / 64;
    const size_t words = static_cast<size_t>(h) * static_cast<size_t>(spans.wordsPerRow);
    spans.clear.assign(words, 0);
    spans.opaque.assign(words, 0);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = mask.data() + PixelOffset(0, y, w, h);
      uint64_t* clear = spans.clear.data() + static_cast<size_t>(y) * spans.wordsPerRow;
      uint64_t* opaque = spans.opaque.data() + static_cast<size_t>(y) * spans.wordsPerRow;
      for (int g = 0; g < groups; ++g) {
        // Every byte counts: each is blended on its own.
        uint8_t any = 0;
        uint8_t all = 255;
        // Stops at the row's last pixel when the final group is narrower than 8.
        const int end = std::min(w, 8 * g + 8) * 3;
        for (int i = 24 * g; i < end; ++i) {
          any |= row[i];
          all &= row[i];
        }
        // Group 70 is bit 6 of word 1.
        const uint64_t bit = uint64_t{1} << (g % 64);
        if (any == 0) clear[g / 64] |= bit;
        if (all == 255) opaque[g / 64] |= bit;
      }
    }
  };
  measure(buffers.mask, buffers.maskSpans);
  if (strip) measure(buffers.stripMask, buffers.stripMaskSpans);
}

void CopyCharaModeChangeSlot(int slot) {
  if (!CharaMode || slot < 0 || slot >= kCharaModeSlots) return;
  const CharaModeSlotBuffers& from = CharaModeBuffers[kCharaModeChangeSlot];
  CharaModeSlotBuffers& to = CharaModeBuffers[slot];
  CopyBuffer(to.picture, from.picture);
  CopyBuffer(to.mask, from.mask);
  CopyBuffer(to.strip, from.strip);
  CopyBuffer(to.stripMask, from.stripMask);
  // The spans travel with the masks just copied, which saves measuring them again.
  to.maskSpans = from.maskSpans;
  to.stripMaskSpans = from.stripMaskSpans;
}

}  // namespace tsumugi
