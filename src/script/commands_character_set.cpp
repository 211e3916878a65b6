// SetCharactor, EraseCharactor, EraseCharaAll, ChangeCharactor, their
// name-list forms and SetBuffer.
#include <cstdint>

#include "common/render_lock.h"
#include "script/commands_background_internal.h"
#include "script/commands_character.h"
#include "script/commands_character_internal.h"
#include "script/name_list.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"

namespace tsumugi {

using namespace character;

namespace {

// Picture numbers in data01.lst start from this one.
constexpr int kListPictureBase = 10;
// SetBuffer decodes this picture only once in a row.
constexpr int32_t kUsualInterfaceSheet = 1;

// The caller holds RenderLock. A slot already showing the picture is left
// as it is when `keepShown`.
void SetCharacter(int32_t picture, const Rect& rect, int32_t fade, int32_t slot,
                  bool keepShown) {
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  // The early return drops the new rectangle and fade as well, so repeating a shown picture at
  // another place moves nothing. EraseCharactor zeroes imageId at once, so a picture set again
  // while its slot is still fading out gets past this test.
  if (keepShown && layer.state != 0 && layer.imageId == picture) return;
  SetRect(layer, rect);
  layer.imageId = picture;
  if (fade == 0) {
    layer.state = LayerStateShown;
    layer.alpha = 255;
  } else {
    layer.alpha = 0;
    background::StartTimedFade(layer, LayerStateFadeIn, background::FadeSpeedFor(fade),
                               LayerCharacterA + slot);
  }
  DecodeSprite(picture, SlotPicture(slot), SlotMask(slot));
}

// The caller holds RenderLock.
void ChangeCharacter(int32_t picture, const Rect& rect, int32_t fade, int32_t slot) {
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  // With imageId 0 there is no old picture to cross-fade from, so the new one is set or faded in
  // directly. A slot still fading out after EraseCharactor counts as empty too.
  if (layer.imageId == 0) {
    SetCharacter(picture, rect, fade, slot, false);
    return;
  }
  layer.imageId = picture;
  if (fade == 0) {
    layer.state = LayerStateShown;
    SetRect(layer, rect);
    DecodeSprite(picture, SlotPicture(slot), SlotMask(slot));
    return;
  }
  LayerRecord& change = LayerTable[LayerCharacterChange];
  SetRect(change, rect);
  // Here imageId carries the slot being changed, 0 or 1, not a picture number.
  change.imageId = slot;
  change.alpha = 0;
  background::StartTimedFade(change, LayerStateCharacterChange, background::FadeSpeedFor(fade),
                             LayerCharacterChange);
  // The new pixels go to the transition buffers because the slot's own buffers and rectangle must
  // keep the old picture during the cross-fade.
  DecodeSprite(picture, TransitionPicture, TransitionMask);
}

// i0 x, i1 y, i2 srcX, i3 srcY, i4 w, i5 h from `first` on.
Rect RectFrom(const ScriptCommandArgs& args, int first) {
  // The source corner comes before the size, in Rect's own member order; the character mode's
  // RectFrom reads the size first, so the two are not interchangeable.
  return {args.i[first], args.i[first + 1], args.i[first + 2],
          args.i[first + 3], args.i[first + 4], args.i[first + 5]};
}

}  // namespace

StepResult CommandSetCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[8];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  SetCharacter(args.i[0], RectFrom(args, 1), args.i[7], slot, true);
  return StepContinue;
}

StepResult CommandEraseCharactor(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  const int32_t slot = args.i[1];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  // Cleared before the state test, so even a hidden slot forgets its picture and the next
  // ChangeCharactor treats it as empty.
  layer.imageId = 0;
  if (layer.state == 0) return StepContinue;
  background::FadeOutOrHide(layer, speed, LayerCharacterA + slot);
  return StepContinue;
}

StepResult CommandEraseCharaAll(const ScriptCommandArgs& args) {
  const int32_t speed = args.i[0];
  const int32_t slot = args.i[1];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  // SkipMode takes the immediate path whatever the speed, and that path clears both slots, not
  // just the one named.
  if (speed == 0 || SkipMode != 0) {
    for (int index : {LayerCharacterA, LayerCharacterB}) {
      LayerTable[index].state = 0;
      LayerTable[index].alpha = 0;
      LayerTable[index].imageId = 0;
    }
    return StepContinue;
  }
  // The fade is started on the named slot's record alone, with a state that tells it from the fade
  // of a single slot.
  background::StartTimedFade(LayerTable[LayerCharacterA + slot], LayerStateAllCharactersFadeOut,
                             background::FadeSpeedFor(speed), LayerCharacterA + slot);
  return StepContinue;
}

StepResult CommandChangeCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[8];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  ChangeCharacter(args.i[0], RectFrom(args, 1), args.i[7], slot);
  return StepContinue;
}

StepResult CommandSetCharactorLst(const ScriptCommandArgs& args) {
  // The name replaces the picture number, so the integers sit one lower than in SetCharactor:
  // rectangle i0 to i5, fade i6, slot i7. The lookup runs before RenderLock is taken, and a name
  // not found changes nothing.
  const int picture = FindNameInList(args.s[0], kCharacterNameList, kListPictureBase);
  if (picture < 0) return StepStop;
  const int32_t slot = args.i[7];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  SetCharacter(picture, RectFrom(args, 0), args.i[6], slot, true);
  return StepContinue;
}

StepResult CommandChangeCharactorLst(const ScriptCommandArgs& args) {
  const int picture = FindNameInList(args.s[0], kCharacterNameList, kListPictureBase);
  if (picture < 0) return StepStop;
  const int32_t slot = args.i[7];
  if (!IsCharacterSlot(slot)) return StepContinue;
  RenderLockGuard lock(RenderLock);
  ChangeCharacter(picture, RectFrom(args, 0), args.i[6], slot);
  return StepContinue;
}

StepResult CommandSetBuffer(const ScriptCommandArgs& args) {
  const int32_t picture = args.i[0];
  RenderLockGuard lock(RenderLock);
  LayerRecord& sheet = LayerTable[LayerSecondBackground];
  // Any other number is decoded again even when repeated. The test takes imageId as proof of what
  // PartsSheet holds, so code that overwrites the sheet must change this number too.
  if (sheet.imageId == picture && picture == kUsualInterfaceSheet) return StepContinue;
  sheet.imageId = picture;
  DecodeSprite(picture, PartsSheet, PartsSheetMask);
  return StepContinue;
}

}  // namespace tsumugi
