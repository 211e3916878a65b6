// Characters and the character-mode slots under the fast-forward: pictures
// decoded and layers at their end state, no fades and no motions.
#include <cstdint>

#include "common/render_lock.h"
#include "screen/chara_mode.h"
#include "script/commands_character_internal.h"
#include "script/fast_forward_internal.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"

namespace tsumugi::fast_forward {
namespace {

using character::IsCharacterSlot;
using character::IsThreeSlot;
using character::Rect;

// The index is not checked here, so a slot taken from the script must pass IsThreeSlot before it
// reaches this or StripLayer; the loops below use 0 to 2.
LayerRecord& SlotLayer(int32_t slot) { return LayerTable[kCharaModeSlotRecord + slot]; }
LayerRecord& StripLayer(int32_t slot) { return LayerTable[kCharaModeStripRecord + slot]; }
LayerRecord& ChangeLayer() { return LayerTable[kCharaModeChangeRecord]; }
LayerRecord& ChangeStripLayer() { return LayerTable[kCharaModeChangeStripRecord]; }

// Only state, alpha and image id go to zero; the rectangle and the other fields keep their values
// until something sets them again.
void Clear(LayerRecord& layer) {
  layer.state = 0;
  layer.alpha = 0;
  layer.imageId = 0;
}

// The caller holds RenderLock.
void ShowCharacter(int32_t slot, int32_t picture, const Rect& rect) {
  // The one slot number picks the picture, the mask and the layer record, so the three always
  // belong together; callers check it first, since nothing here does.
  character::DecodeSprite(picture, character::SlotPicture(slot), character::SlotMask(slot));
  LayerRecord& layer = LayerTable[LayerCharacterA + slot];
  character::SetRect(layer, rect);
  layer.imageId = picture;
  layer.state = LayerStateShown;
  layer.alpha = 255;
}

// Picture in i0, rectangle in i1 to i6, slot in i8. A slot that fails the check changes nothing
// and still returns FastForwardDone, so the run goes on.
FastForwardResult SetCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[8];
  if (!IsCharacterSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  ShowCharacter(slot, args.i[0], {args.i[1], args.i[2], args.i[3], args.i[4], args.i[5], args.i[6]});
  return FastForwardDone;
}

FastForwardResult EraseCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[1];
  if (!IsCharacterSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  Clear(LayerTable[LayerCharacterA + slot]);
  return FastForwardDone;
}

// Clears the A and B records only; the character-mode slots are separate records, cleared by
// EraseCharaAllEx.
FastForwardResult EraseCharaAll(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  Clear(LayerTable[LayerCharacterA]);
  Clear(LayerTable[LayerCharacterB]);
  return FastForwardDone;
}

// Picture in i8, slot in i9. The rectangle's arguments are not passed in numeric order: with i0 to
// i5 as 10, 20, 30, 40, 50, 60, the Rect is built as {10, 20, 50, 60, 30, 40}.
FastForwardResult SetCharEffect(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[9];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  // The effect's target rectangle.
  ShowCharacter(slot, args.i[8], {args.i[0], args.i[1], args.i[4], args.i[5], args.i[2], args.i[3]});
  return FastForwardDone;
}

// Unlike EraseCharactor this leaves alpha as it was; ShowCharacter sets it back to 255 when the
// slot is next filled.
FastForwardResult EraseCharEffect(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[0];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerCharacterA + slot].imageId = 0;
  LayerTable[LayerCharacterA + slot].state = 0;
  return FastForwardDone;
}

// Prepares a change without showing it: the images go to the change slot and the rectangle to the
// change layer, where ShowCharactorChange picks them up. No state or alpha is written, so the
// script has to run that command afterwards for the new picture to take the slot's place.
FastForwardResult ChangeCharactorEx(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[8];
  if (!IsThreeSlot(slot)) return FastForwardIgnored;
  RenderLockGuard lock(RenderLock);
  SetCharaModeImages(args.i[0], args.i[1], kCharaModeChangeSlot);
  character::SetRect(ChangeLayer(),
                     {args.i[2], args.i[3], args.i[6], args.i[7], args.i[4], args.i[5]});
  // The slot's own records take the new ids already here, because ShowCharactorChange assigns no
  // image id itself.
  SlotLayer(slot).imageId = args.i[0];
  StripLayer(slot).imageId = args.i[1];
  return FastForwardIgnored;
}

// Slot in i5, strip switch in i2, strip alpha in i3, blink table in i4. The strip's alpha is
// stored even when i2 is 0 and the strip stays hidden.
FastForwardResult ShowCharactor(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  SlotLayer(slot).state = LayerStateShown;
  SlotLayer(slot).alpha = 255;
  LayerRecord& strip = StripLayer(slot);
  strip.alpha = args.i[3];
  strip.state = args.i[2] != 0 ? LayerStateShown : 0;
  LoadBlinkTable(args.i[4], slot);
  // The layers are already at their end state, so the script is marked running with no fade to
  // wait for.
  ScriptRunning = 1;
  return FastForwardDone;
}

FastForwardResult ShowCharactorALL(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  for (int32_t slot = 0; slot < 3; ++slot) {
    LayerRecord& layer = SlotLayer(slot);
    // An image id of 0 means an empty slot, which must stay hidden. Strips are left alone here.
    if (layer.imageId == 0) continue;
    layer.state = LayerStateShown;
    layer.alpha = 255;
  }
  return FastForwardDone;
}

// Second half of ChangeCharactorEx: the change slot's contents and both rectangles move to the
// slot, and the change layers are hidden. Arguments are laid out as in ShowCharactor.
FastForwardResult ShowCharactorChange(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  LayerRecord& layer = SlotLayer(slot);
  LayerRecord& strip = StripLayer(slot);
  strip.state = 0;
  strip.alpha = args.i[3];
  layer.state = LayerStateShown;
  LoadBlinkTable(args.i[4], slot);
  CopyCharaModeChangeSlot(slot);
  // Hiding the change layers touches only their state, so their rectangles can still be copied
  // below.
  ChangeLayer().state = 0;
  ChangeStripLayer().state = 0;
  character::CopyRect(layer, ChangeLayer());
  layer.alpha = 255;
  character::CopyRect(strip, ChangeStripLayer());
  // The strip was hidden at the start and comes back only when i2 asks for it, once its rectangle
  // is in place.
  if (args.i[2] != 0) strip.state = LayerStateShown;
  ScriptRunning = 1;
  return FastForwardDone;
}

// Only the strip takes a new rectangle, from the change strip; the slot's own layer is shown with
// the rectangle and alpha it already had. ScriptRunning is not touched, unlike in ShowCharactor.
FastForwardResult ShowCharactorParts(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[5];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  SlotLayer(slot).state = LayerStateShown;
  LayerRecord& strip = StripLayer(slot);
  character::CopyRect(strip, ChangeStripLayer());
  strip.alpha = args.i[3];
  strip.state = args.i[2] != 0 ? LayerStateShown : 0;
  LoadBlinkTable(args.i[4], slot);
  return FastForwardDone;
}

// The slot's layer is cleared fully, while the strip keeps its alpha; the Show commands that turn
// a strip on write that alpha again from i3.
FastForwardResult EraseCharactorEx(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[1];
  if (!IsThreeSlot(slot)) return FastForwardDone;
  RenderLockGuard lock(RenderLock);
  Clear(SlotLayer(slot));
  StripLayer(slot).imageId = 0;
  StripLayer(slot).state = 0;
  return FastForwardDone;
}

FastForwardResult EraseCharaAllEx(const ScriptCommandArgs&) {
  RenderLockGuard lock(RenderLock);
  for (int32_t slot = 0; slot < 3; ++slot) {
    Clear(SlotLayer(slot));
    Clear(StripLayer(slot));
  }
  return FastForwardDone;
}

// Fills the parts sheet and records its id on the second background's layer. The layer's state is
// not changed, so this alone makes nothing visible.
FastForwardResult SetBuffer(const ScriptCommandArgs& args) {
  RenderLockGuard lock(RenderLock);
  LayerTable[LayerSecondBackground].imageId = args.i[0];
  character::DecodeSprite(args.i[0], PartsSheet, PartsSheetMask);
  return FastForwardDone;
}

// Rows() lets an owed background wait across this family, so a handler added here must not read
// BackgroundPicture without calling DecodeOwedBackground first. The nullptr rows run the
// interpreter's handler and return the result given, or FastForwardStop if the interpreter has
// none.
constexpr FastForwardRow kRows[] = {
    {"SetCharactor", SetCharactor},
    {"ChangeCharactor", SetCharactor},
    {"EraseCharactor", EraseCharactor},
    {"EraseCharaAll", EraseCharaAll},
    {"SetCharEffect", SetCharEffect},
    {"EraseCharEffect", EraseCharEffect},
    {"SetCharactorEx", nullptr, FastForwardIgnored},
    {"SetCharaPartsEx", nullptr, FastForwardIgnored},
    {"ChangeCharaPartsEx", nullptr, FastForwardIgnored},
    {"ChangeCharactorEx", ChangeCharactorEx},
    {"ShowCharactor", ShowCharactor},
    {"ShowCharactorALL", ShowCharactorALL},
    {"ShowCharactorChange", ShowCharactorChange},
    {"ShowCharactorParts", ShowCharactorParts},
    {"EraseCharactorEx", EraseCharactorEx},
    {"EraseCharaAllEx", EraseCharaAllEx},
    {"SetBuffer", SetBuffer},
};

}  // namespace

// Rows() keeps pointers to these rows and views of their names, so the table must live as long as
// the program, as this constant one does.
std::span<const FastForwardRow> CharacterRows() { return kRows; }

}  // namespace tsumugi::fast_forward
