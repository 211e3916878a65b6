#include "screen/chara_mode.h"
#include "screen/compositor_draw.h"
#include "state/layers.h"

namespace tsumugi {
namespace {

constexpr int kSlotRecord = LayerCharaMode;  // 40-42
constexpr int kStripRecord = 43;             // 43-45
constexpr int kChangeRecord = 46;
constexpr int kChangeStripRecord = 47;

void DrawRecordRect(const Plane& frame, const LayerRecord& rect, int dx, int dy,
                    PictureBuffer& colour, PictureBuffer& mask, int alpha, bool biased) {
  const Plane colourPlane = ScreenPlane(colour);
  const Plane maskPlane = ScreenPlane(mask);
  RectSource source;
  source.colour = &colourPlane;
  source.srcX = rect.srcX;
  source.srcY = rect.srcY;
  source.mask = &maskPlane;
  source.maskX = rect.srcX;
  source.maskY = rect.srcY;
  source.biased = biased;
  BlendRectFrom(frame, rect.x + dx, rect.y + dy, rect.width, rect.height, source, alpha);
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
      DrawRecordRect(frame, slot, 0, 0, buffers.picture, buffers.mask, alpha, true);
    }
    if (slot.state == LayerStateShown && LayerTable[kStripRecord + i].state != 0)
      StepBlinkTimer(i);
    if (change.state != 0 && changeStrip.imageId == i) {
      DrawRecordRect(frame, change, 0, 0, changeBuffers.picture, changeBuffers.mask,
                     change.alpha, false);
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, changeBuffers.strip,
                     changeBuffers.stripMask, change.alpha, false);
    }
  }
  // A strip change of ShowCharactorParts: record 47 names the strip record.
  if (change.state == 0 && changeStrip.state != 0) {
    const int slotIndex = changeStrip.imageId - kStripRecord;
    if (slotIndex >= 0 && slotIndex < kCharaModeSlots) {
      const LayerRecord& slot = LayerTable[kSlotRecord + slotIndex];
      CharaModeSlotBuffers& buffers = CharaModeBuffers[slotIndex];
      DrawRecordRect(frame, changeStrip, slot.x, slot.y, buffers.strip, buffers.stripMask,
                     changeStrip.alpha, false);
    }
  }
  return true;
}

}  // namespace tsumugi
