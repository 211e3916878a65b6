#include <algorithm>
#include <climits>
#include <cstdint>

#include "screen/chara_mode.h"
#include "screen/compositor_draw.h"
#include "state/layers.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

constexpr int kSlotRecord = LayerCharaMode;  // 40-42
constexpr int kStripRecord = 43;             // 43-45
constexpr int kChangeRecord = 46;
constexpr int kChangeStripRecord = 47;

constexpr int kGroup = 8;  // pixels: the blends' widths stay multiples of it

// The rectangle through its mask. With the mask's spans measured, each band
// of rows is drawn only from the first to the last group of 8 pixels that
// holds a pixel not clear: a clear mask pixel leaves the frame as it is in
// every blend, so the bytes are those of the whole rectangle.
void DrawRecordRect(const Plane& frame, const LayerRecord& rect, int dx, int dy,
                    PictureBuffer& colour, PictureBuffer& mask, const MaskRowSpans& spans,
                    int alpha, bool biased) {
  const Plane colourPlane = ScreenPlane(colour);
  const Plane maskPlane = ScreenPlane(mask);
  RectSource source;
  source.colour = &colourPlane;
  source.mask = &maskPlane;
  source.biased = biased;
  const int64_t x = int64_t{rect.x} + dx;
  const int64_t y = int64_t{rect.y} + dy;
  const auto draw = [&](int64_t col, int64_t row, int64_t w, int64_t h) {
    source.srcX = static_cast<int>(rect.srcX + col);
    source.srcY = static_cast<int>(rect.srcY + row);
    source.maskX = source.srcX;
    source.maskY = source.srcY;
    BlendRectFrom(frame, static_cast<int>(x + col), static_cast<int>(y + row),
                  static_cast<int>(w), static_cast<int>(h), source, alpha);
  };
  const int rows = static_cast<int>(spans.first.size());
  const bool measured = rows == ScreenHeight && rows > 0;
  const bool inside = rect.srcX >= 0 && int64_t{rect.srcX} + rect.width <= ScreenWidth &&
                      rect.srcY >= 0 && int64_t{rect.srcY} + rect.height <= rows;
  if (!measured || !inside || x < INT32_MIN || x > INT32_MAX || y < INT32_MIN ||
      y > INT32_MAX) {
    draw(0, 0, rect.width, rect.height);
    return;
  }
  if (rect.width <= 0 || rect.width % kGroup != 0 || rect.height <= 0) return;
  // Bands of rows with the same groups to draw, [lo, hi) from the rectangle's left.
  int64_t bandStart = 0;
  int64_t bandLo = 0;
  int64_t bandHi = 0;
  for (int64_t k = 0; k <= rect.height; ++k) {
    int64_t lo = 0;
    int64_t hi = 0;
    if (k < rect.height) {
      const size_t row = static_cast<size_t>(rect.srcY + k);
      const int64_t first = std::max<int64_t>(spans.first[row], rect.srcX) - rect.srcX;
      const int64_t last = std::min<int64_t>(spans.last[row], int64_t{rect.srcX} + rect.width - 1) -
                           rect.srcX;
      if (first <= last) {
        lo = first / kGroup * kGroup;
        hi = (last / kGroup + 1) * kGroup;
      }
    }
    if (k == rect.height || lo != bandLo || hi != bandHi) {
      if (bandHi > bandLo) draw(bandLo, bandStart, bandHi - bandLo, k - bandStart);
      bandStart = k;
      bandLo = lo;
      bandHi = hi;
    }
  }
}

void StepBlinkTimer(int slot) {
  BlinkStateRecord& blink = BlinkState[slot];
  const LayerRecord& strip = LayerTable[kStripRecord + slot];
  if (blink.phase == 0) {
    blink.waitCounter += 1;
    const int at = ((blink.position % kBlinkTableSize) + kBlinkTableSize) % kBlinkTableSize;
    if (blink.intervals[at] <= blink.waitCounter) {
      blink.phase = 1;
      blink.position = (at + 1) % kBlinkTableSize;
      blink.waitCounter = 0;
      blink.tickCounter = 0;
    }
    return;
  }
  blink.tickCounter += 1;
  if (blink.tickCounter != strip.alpha) return;
  blink.frameCounter += 1;
  if (blink.frameCounter == strip.speed - 1) {
    blink.frameCounter = 0;
    blink.phase = 0;
  } else {
    blink.tickCounter = 0;
  }
}

}  // namespace

bool DrawCharaModeCharacters() {
  if (!CharaMode) return false;
  const Plane frame = ScreenPlane(FrameBuffer);
  const LayerRecord& change = LayerTable[kChangeRecord];
  const LayerRecord& changeStrip = LayerTable[kChangeStripRecord];
  CharaModeSlotBuffers& changeBuffers = CharaModeBuffers[kCharaModeChangeSlot];
  for (int i = 0; i < kCharaModeSlots; ++i) {
    const LayerRecord& slot = LayerTable[kSlotRecord + i];
    CharaModeSlotBuffers& buffers = CharaModeBuffers[i];
    if (slot.state != 0) {
      const int alpha = slot.alpha == 0 ? 0 : slot.alpha + 1;
      DrawRecordRect(frame, slot, 0, 0, buffers.picture, buffers.mask, buffers.maskSpans, alpha,
                     true);
    }
    if (slot.state == LayerStateShown && LayerTable[kStripRecord + i].state != 0)
      StepBlinkTimer(i);
    if (change.state != 0 && changeStrip.imageId == i) {
      DrawRecordRect(frame, change, 0, 0, changeBuffers.picture, changeBuffers.mask,
                     changeBuffers.maskSpans, change.alpha, false);
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, changeBuffers.strip,
                     changeBuffers.stripMask, changeBuffers.stripMaskSpans, change.alpha, false);
    }
  }
  // A strip change of ShowCharactorParts: record 47 names the strip record.
  if (change.state == 0 && changeStrip.state != 0) {
    const int slotIndex = changeStrip.imageId - kStripRecord;
    if (slotIndex >= 0 && slotIndex < kCharaModeSlots) {
      const LayerRecord& slot = LayerTable[kSlotRecord + slotIndex];
      CharaModeSlotBuffers& buffers = CharaModeBuffers[slotIndex];
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, buffers.strip, buffers.stripMask,
                     buffers.stripMaskSpans, changeStrip.alpha, false);
    }
  }
  return true;
}

}  // namespace tsumugi
