// The character mode's commands: the three slots and their blink strips,
// the change slot that cross-fades a slot to a new picture, the fades of one
// or all slots, and SetCharaMode that turns the mode on.
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/chara_mode.h"
#include "screen/transition_internal.h"
#include "script/commands_background_internal.h"
#include "script/commands_character.h"
#include "script/commands_character_internal.h"
#include "state/layers.h"
#include "state/run_state.h"

namespace tsumugi {

using namespace character;

namespace {

LayerRecord& Slot(int32_t slot) { return LayerTable[kCharaModeSlotRecord + slot]; }
LayerRecord& Strip(int32_t slot) { return LayerTable[kCharaModeStripRecord + slot]; }
LayerRecord& Change() { return LayerTable[kCharaModeChangeRecord]; }
LayerRecord& ChangeStrip() { return LayerTable[kCharaModeChangeStripRecord]; }

// x, y, w, h, srcX, srcY from `first` on: the order of the mode's commands.
Rect RectFrom(const ScriptCommandArgs& args, int first) {
  return {args.i[first], args.i[first + 1], args.i[first + 4],
          args.i[first + 5], args.i[first + 2], args.i[first + 3]};
}

// ShowCharactor's work on slot `slot` (0-2). The caller holds RenderLock.
void ShowSlot(int32_t speed, int32_t stripOn, int32_t stripTicks, int32_t blinkEntry,
              int32_t slot) {
  LayerRecord& record = Slot(slot);
  record.alpha = 0;
  LayerRecord& strip = Strip(slot);
  strip.alpha = stripTicks;
  strip.state = stripOn != 0 ? LayerStateShown : 0;
  LoadBlinkTable(blinkEntry, slot);
  if (speed == 0) {
    record.state = LayerStateShown;
    record.alpha = 255;
    WaitLayer = 0;
    ScriptRunning = 1;
    return;
  }
  background::StartTimedFade(record, LayerStateFadeIn, background::FadeSpeedFor(speed),
                             kCharaModeSlotRecord + slot);
}

}  // namespace

StepResult CommandSetCharactorEx(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[8];
  if (!IsThreeSlot(slot)) return StepStop;
  RenderLockGuard lock(RenderLock);
  SetCharaModeImages(args.i[0], args.i[1], slot);
  Slot(slot).imageId = args.i[0];
  SetRect(Slot(slot), RectFrom(args, 2));
  Strip(slot).imageId = args.i[1];
  return StepStop;
}

StepResult CommandSetCharaPartsEx(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[7];
  if (!IsThreeSlot(slot)) return StepStop;
  RenderLockGuard lock(RenderLock);
  Strip(slot).speed = args.i[0];
  SetRect(Strip(slot), RectFrom(args, 1));
  return StepStop;
}

StepResult CommandChangeCharactorEx(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  SetCharaModeImages(args.i[0], args.i[1], kCharaModeChangeSlot);
  Change().imageId = args.i[0];
  // Kept here until ShowCharactorChange hands it to the slot's strip.
  Change().speed = args.i[1];
  SetRect(Change(), RectFrom(args, 2));
  return StepStop;
}

StepResult CommandChangeCharaPartsEx(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  ChangeStrip().speed = args.i[0];
  SetRect(ChangeStrip(), RectFrom(args, 1));
  return StepStop;
}

StepResult CommandShowCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  ShowSlot(args.i[1], args.i[2], args.i[3], args.i[4], slot);
  return StepContinue;
}

StepResult CommandShowCharactorALL(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[1];
  RenderLockGuard lock(RenderLock);
  LayerRecord& all = LayerTable[kCharaModeFadeRecord];
  if (speed == 0) {
    // Every slot at its end at once: a slot left fading would never be
    // stepped, and would never blink.
    for (int32_t slot = 0; slot < kCharaModeSlots; ++slot) {
      LayerRecord& record = Slot(slot);
      if (record.alpha == 0) record.state = record.imageId != 0 ? LayerStateShown : 0;
      if (record.imageId != 0) record.alpha = 255;
    }
    all.state = 0;
    all.alpha = 0;
    WaitLayer = 0;
    return StepContinue;
  }
  all.state = LayerStateFadeIn;
  all.alpha = 0;
  for (int32_t slot = 0; slot < kCharaModeSlots; ++slot)
    if (Slot(slot).alpha == 0) Slot(slot).state = LayerStateFadeIn;
  background::StartTimedFade(all, LayerStateFadeIn, background::FadeSpeedFor(speed),
                             kCharaModeFadeRecord);
  return StepStop;
}

StepResult CommandShowCharactorChange(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[1];
  const int32_t stripOn = args.i[2];
  const int32_t stripTicks = args.i[3];
  const int32_t blinkEntry = args.i[4];
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  LayerRecord& record = Slot(slot);
  LayerRecord& strip = Strip(slot);
  if (record.state == 0) {
    CopyCharaModeChangeSlot(slot);
    record.imageId = Change().imageId;
    CopyRect(record, Change());
    // The strip's picture too, so that a save made now names it.
    strip.imageId = Change().speed;
    CopyRect(strip, ChangeStrip());
    ShowSlot(speed, stripOn, stripTicks, blinkEntry, slot);
    return StepContinue;
  }
  record.imageId = Change().imageId;
  strip.imageId = Change().speed;
  strip.state = 0;
  strip.alpha = stripTicks;
  Change().state = LayerStateFadeIn;
  Change().alpha = 0;
  LoadBlinkTable(blinkEntry, slot);
  if (stripOn != 0) ChangeStrip().state |= kCharaModeStripShowsAfter;
  ChangeStrip().imageId = slot;
  ScriptRunning = 0;
  if (speed == 0) {
    // Done at once, as a click finishes it (the strip shows when asked).
    transition::CommitCharaModeChange();
    return StepContinue;
  }
  Change().speed = background::FadeSpeedFor(speed);
  TransitionStart = Os().NowMs();
  return StepContinue;
}

StepResult CommandShowCharactorParts(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[1];
  const int32_t stripOn = args.i[2];
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return StepStop;
  RenderLockGuard lock(RenderLock);
  LayerRecord& strip = Strip(slot);
  LayerRecord& changeStrip = ChangeStrip();
  strip.state = 0;
  strip.alpha = args.i[3];
  LoadBlinkTable(args.i[4], slot);
  changeStrip.alpha = 0;
  changeStrip.state = LayerStateFadeIn;
  if (stripOn != 0) changeStrip.state |= kCharaModeStripShowsAfter;
  changeStrip.imageId = kCharaModeStripRecord + slot;
  if (speed == 0) {
    // The strip change's end at once: a fade at the strip's frame count
    // kept in record 47 could take minutes, or never end.
    Slot(slot).state = LayerStateShown;
    CopyRect(strip, changeStrip);
    if (stripOn != 0) strip.state = LayerStateShown;
    ResetBlinkCounters(slot);
    changeStrip.state = 0;
    ScriptRunning = 1;
    return StepStop;
  }
  changeStrip.speed = background::FadeSpeedFor(speed);
  TransitionStart = Os().NowMs();
  ScriptRunning = 0;
  return StepStop;
}

StepResult CommandEraseCharactorEx(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  const int32_t slot = args.i[1];
  if (!IsThreeSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  LayerRecord& record = Slot(slot);
  if (record.state == 0) return StepContinue;
  record.imageId = 0;
  Strip(slot).imageId = 0;
  record.alpha = 255;
  if (speed == 0) {
    // Hidden at once, and no wait is left behind naming the slot.
    record.state = 0;
    record.alpha = 0;
    WaitLayer = 0;
    ScriptRunning = 1;
    return StepStop;
  }
  background::StartTimedFade(record, LayerStateFadeOut, background::FadeSpeedFor(speed),
                             kCharaModeSlotRecord + slot);
  return StepStop;
}

StepResult CommandEraseCharaAllEx(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  const int32_t slot = args.i[1];
  if (!IsThreeSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  if (speed == 0) {
    for (int index = kCharaModeSlotRecord; index < kCharaModeChangeRecord; ++index) {
      LayerTable[index].state = 0;
      LayerTable[index].alpha = 0;
      LayerTable[index].imageId = 0;
    }
    return StepContinue;
  }
  background::StartTimedFade(Slot(slot), LayerStateAllCharactersFadeOut,
                             background::FadeSpeedFor(speed), kCharaModeSlotRecord + slot);
  return StepContinue;
}

StepResult CommandSetCharaMode(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  AllocateCharaModeBuffers();
  return StepStop;
}

}  // namespace tsumugi
