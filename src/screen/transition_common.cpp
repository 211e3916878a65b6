/*
 * Puts the records and picture buffers of a transition into their end state, so that a fade that
 * ran its course and one cut short finish alike. New pictures are copied or exchanged out of the
 * transition buffers, then the layer records are set shown or cleared. Letting the script go on is
 * not uniform: EndBlockReveal ends the wait itself, CommitCharaModeChange sets ScriptRunning but
 * leaves WaitLayer, and the other record-ending functions leave both to their caller.
 */
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "screen/chara_mode.h"
#include "screen/transition_internal.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi {

namespace transition {
namespace {

constexpr int kCharaSlotFirst = LayerCharaMode;  // 40-42
constexpr int kCharaStripFirst = 43;             // 43-45
constexpr int kCharaChangeSlot = 46;
constexpr int kCharaChangeStrip = 47;
constexpr int kCharaModeFade = 48;
constexpr int32_t kStripShowsAfter = 0x10;

void CopyPicturePart(PictureBuffer& dst, const std::vector<uint8_t>& src) {
  const size_t bytes = ScreenPictureBytes();
  // If either buffer is shorter than a screen, nothing is copied and the old picture stays.
  if (dst.size() >= bytes && src.size() >= bytes) std::memcpy(dst.data(), src.data(), bytes);
}

void TakeRectangle(LayerRecord& dst, const LayerRecord& src) {
  dst.x = src.x;
  dst.y = src.y;
  dst.width = src.width;
  dst.height = src.height;
  dst.srcX = src.srcX;
  dst.srcY = src.srcY;
}

}  // namespace

void EndWait() {
  WaitLayer = 0;
  ScriptRunning = 1;
}

// Null when nothing is awaited (0) and for values outside the table, so callers must test it
// before use.
LayerRecord* AwaitedRecord() {
  if (WaitLayer <= 0 || WaitLayer >= kLayerTableSize) return nullptr;
  return &LayerTable[WaitLayer];
}

void CopyTransitionToBackground() { CopyPicturePart(BackgroundPicture, TransitionPicture); }

// Byte by byte rather than by swapping the vectors, so that every buffer
// keeps its address.
void ExchangePictures() {
  const size_t bytes = ScreenPictureBytes();
  if (BackgroundPicture.size() < bytes || TransitionPicture.size() < bytes) return;
  // Block by block through a small buffer: three memcpy passes, which is far
  // quicker than a byte-wise swap of 1.4 MB.
  uint8_t block[4096];
  for (size_t done = 0; done < bytes; done += sizeof block) {
    // The last block may be shorter than 4096 bytes; the minimum keeps the copy within the
    // picture.
    const size_t n = std::min(sizeof block, bytes - done);
    std::memcpy(block, BackgroundPicture.data() + done, n);
    std::memcpy(BackgroundPicture.data() + done, TransitionPicture.data() + done, n);
    std::memcpy(TransitionPicture.data() + done, block, n);
  }
}

// The record's imageId is no picture here but the target: 0 for character A, anything else for B.
// Picture and mask are copied together, as the layer needs a matching pair.
void CommitCharacterChange(LayerRecord& r) {
  r.alpha = 0;
  r.state = 0;
  const bool slotA = r.imageId == 0;
  CopyPicturePart(slotA ? LayerPictureA : LayerPictureB, TransitionPicture);
  CopyPicturePart(slotA ? LayerPictureAMask : LayerPictureBMask, TransitionMask);
  LayerRecord& layer = LayerTable[slotA ? LayerCharacterA : LayerCharacterB];
  layer.state = LayerStateShown;
  layer.alpha = 255;
}

// Clearing imageId as well as the state marks the places as empty, which EndCharaModeFadeIn relies
// on to skip them.
void EndAllCharactersFadeOut() {
  if (CharaModeFadeOutAwaited()) {
    for (int i = 0; i < 3; ++i) {
      LayerRecord& slot = LayerTable[kCharaSlotFirst + i];
      slot.alpha = 0;
      slot.state = 0;
      slot.imageId = 0;
      LayerRecord& strip = LayerTable[kCharaStripFirst + i];
      strip.state = 0;
      strip.imageId = 0;
    }
  } else {
    for (int index : {LayerCharacterA, LayerCharacterB}) {
      LayerTable[index].alpha = 0;
      LayerTable[index].state = 0;
      LayerTable[index].imageId = 0;
    }
  }
}

void EndBlockReveal(LayerRecord& r) {
  r.alpha = 0;
  r.state = 0;
  r.x = 0;
  r.y = 0;
  r.width = 0;
  r.height = 0;
  // After the exchange the transition buffer holds the former background.
  ExchangePictures();
  EndWait();
}

void CommitCharaModeChange() {
  LayerRecord& change = LayerTable[kCharaChangeSlot];
  LayerRecord& changeStrip = LayerTable[kCharaChangeStrip];
  const int32_t slot = changeStrip.imageId;
  CopyCharaModeChangeSlot(slot);
  // An unknown slot still ends the change and lets the script run, but no slot or strip record is
  // touched.
  const bool knownSlot = slot >= 0 && slot < 3;
  if (knownSlot) {
    LayerTable[kCharaSlotFirst + slot].state = LayerStateShown;
    LayerTable[kCharaSlotFirst + slot].alpha = 255;
    if (changeStrip.state & kStripShowsAfter) LayerTable[kCharaStripFirst + slot].state = LayerStateShown;
  }
  change.state = 0;
  changeStrip.state = 0;
  if (knownSlot) {
    TakeRectangle(LayerTable[kCharaSlotFirst + slot], change);
    TakeRectangle(LayerTable[kCharaStripFirst + slot], changeStrip);
  }
  CopyCharaModeChangeSlot(slot);
  ScriptRunning = 1;
}

void EndCharaModeFadeIn() {
  for (int i = 0; i < 3; ++i) {
    LayerRecord& slot = LayerTable[kCharaSlotFirst + i];
    // An empty slot must not be set shown, as it has no picture.
    if (slot.imageId == 0) continue;
    slot.alpha = 255;
    slot.state = LayerStateShown;
  }
  LayerTable[kCharaModeFade].state = 0;
}

}  // namespace transition
}  // namespace tsumugi
