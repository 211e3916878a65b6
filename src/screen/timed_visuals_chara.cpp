// The character-mode change: the new character fades in over the slot it
// replaces, then its strip.
#include <cstdint>

#include "common/render_lock.h"
#include "screen/chara_mode.h"
#include "screen/timed_visuals.h"
#include "screen/transition_internal.h"
#include "state/run_state.h"

namespace tsumugi {
namespace {

constexpr int kCharaSlotRecord = LayerCharaMode;  // 40-42
constexpr int kCharaStripRecord = 43;             // 43-45
constexpr int kCharaChangeRecord = 46;
constexpr int kCharaChangeStripRecord = 47;

void CopyRectangle(LayerRecord& to, const LayerRecord& from) {
  to.x = from.x;
  to.y = from.y;
  to.width = from.width;
  to.height = from.height;
  to.srcX = from.srcX;
  to.srcY = from.srcY;
}

}  // namespace

// Steps at most one of two fades per tick: as long as the new character's picture fades in, the
// strip's own fade has to wait. The lock is the one frames are composed under, so both alphas of a
// cross-fade change together.
void StepCharaModeChange() {
  RenderLockGuard lock(RenderLock);
  LayerRecord& change = LayerTable[kCharaChangeRecord];
  LayerRecord& changeStrip = LayerTable[kCharaChangeStripRecord];
  if (change.state & LayerStateFadeIn) {
    const int level = FadeLevel(change.speed);
    // Here imageId is the replaced slot, 0 to 2. With any other value the new picture still fades
    // in, but nothing fades out beneath it.
    const int32_t slot = changeStrip.imageId;
    LayerRecord* replaced =
        slot >= 0 && slot < kCharaModeSlots ? &LayerTable[kCharaSlotRecord + slot] : nullptr;
    if (level < 256) {
      change.alpha = level;
      // The old picture starts to go once the new one is about half there: 254 at level 129, 128
      // at level 255, 0 at level 383.
      if (level > 128 && replaced) replaced->alpha = 383 - level;
    } else if (level <= 384) {
      change.alpha = 255;
      if (replaced) replaced->alpha = 383 - level;
    } else {
      // Committed exactly as a click commits it.
      transition::CommitCharaModeChange();
    }
    return;
  }
  if (changeStrip.state & LayerStateFadeIn) {
    const int level = FadeLevel(changeStrip.speed);
    if (level < 256) {
      changeStrip.alpha = level;
      return;
    }
    // In this phase imageId is a record index from 43 to 45, no longer a slot, so 44 resets the
    // blink counters of slot 1.
    const int32_t strip = changeStrip.imageId;
    if (strip >= kCharaStripRecord && strip < kCharaStripRecord + kCharaModeSlots) {
      LayerRecord& stripRecord = LayerTable[strip];
      CopyRectangle(stripRecord, changeStrip);
      if (changeStrip.state & 0x10) stripRecord.state = LayerStateShown;
      ResetBlinkCounters(strip - kCharaStripRecord);
    }
    changeStrip.state = 0;
    ScriptRunning = 1;
  }
}

}  // namespace tsumugi
