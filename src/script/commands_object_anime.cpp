// The animation slots, the frame animations of the character layers, the
// parts effect and the object animations of the menu scripts.
#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_animation.h"
#include "screen/picture_archives.h"
#include "script/commands_background_internal.h"
#include "script/commands_object.h"
#include "state/animations.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "system/layer_animation_setup.h"
#include "system/menu_scripts.h"

namespace tsumugi {
namespace {

// Sets up animations by writing to the shared AnimeSlot and LayerTable records; the handlers step
// no frames themselves. A slot is filled by CommandLoadAnimeFile, set going by CommandStartAnime
// and emptied by CommandStopAnime, while a layer animation goes through CommandAnime_Setup, then
// CommandAnime_Srart, then optionally CommandAnime_Wait. Slot and animation numbers are checked
// before they index a table, and a refused number changes nothing.
bool IsSlot(int32_t slot) { return slot >= 0 && slot < kAnimeSlots; }
// Only the two character layers have frame animations of their own.
bool IsCharacterAnimation(int32_t animation) { return animation == 0 || animation == 1; }

}  // namespace

StepResult CommandLoadAnimeFile(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[1];
  const int32_t lastFrame = args.i[2];
  // lastFrame is an index, so kAnimeSlotFrames itself is already too large.
  if (!IsSlot(slot) || lastFrame < 0 || lastFrame >= kAnimeSlotFrames) return StepContinue;
  // The menu script runs first and the fields are written after it, so nothing it leaves in them
  // survives. The slot then rests at frame 0 until CommandStartAnime gives it a mode.
  RunMenuScript(args.i[0], slot);
  AnimeSlotRecord& s = AnimeSlot[slot];
  s.entry = args.i[0];
  s.lastChange = static_cast<int32_t>(Os().NowMs());
  s.frame = 0;
  s.lastFrame = lastFrame;
  s.mode = AnimeSlotStopped;
  return StepContinue;
}

StepResult CommandLoadAnimeBuffer(const ScriptCommandArgs& args) {
  LoadFullScreenPicture(TransitionMask, 0, args.i[0]);
  LayerTable[LayerAnimeSheet].imageId = args.i[0];
  return StepContinue;
}

StepResult CommandStartAnime(const ScriptCommandArgs& args) {
  const int32_t slot = args.i[0];
  if (!IsSlot(slot)) return StepStop;
  const int32_t mode = args.i[1];
  AnimeSlotRecord& s = AnimeSlot[slot];
  // Keeps the script's number as given: 5 is stored as 5, though the mode chosen below is the same
  // for every value other than 0 and 1.
  s.pause = mode;
  s.frame = 0;
  if (args.i[2] == 0) {
    s.mode = mode == 1 ? AnimeSlotLoop : mode == 0 ? AnimeSlotOnce : AnimeSlotHeld;
  } else {
    // This goes into the same buffer as CommandLoadAnimeBuffer uses, so a sheet loaded there is
    // replaced.
    LoadFullScreenPicture(TransitionMask, 0, s.frames[0].picture);
    s.mode = mode == 1 ? AnimeSlotRawLoop : mode == 0 ? AnimeSlotRawOnce : AnimeSlotRawOnceFixed;
  }
  LayerTable[LayerAnimeSheet].state = LayerStateShown;
  return StepStop;
}

StepResult CommandStopAnime(const ScriptCommandArgs& args) {
  // Empties the whole record, frames included, so the slot has to be loaded again before its next
  // start. LayerAnimeSheet stays as it is.
  if (IsSlot(args.i[0])) AnimeSlot[args.i[0]] = {};
  return StepStop;
}

StepResult CommandAnime_Setup(const ScriptCommandArgs& args) {
  const int32_t animation = args.i[0];
  if (animation < 0 || animation >= kLayerAnimations) return StepStop;
  RenderLockGuard lock(RenderLock);
  SetupLayerAnimation(animation, args.i[1]);
  // Animation 2 has no layer: record 5 is the message window's.
  if (IsCharacterAnimation(animation)) LayerTable[LayerCharacterA + animation].imageId = args.i[1];
  return StepStop;
}

StepResult CommandAnime_Srart(const ScriptCommandArgs& args) {
  const int32_t animation = args.i[0];
  const int32_t endCount = args.i[2];
  // endCount is a count, so kLayerAnimationFrames itself is allowed.
  if (animation < 0 || animation >= kLayerAnimations || endCount < 0 ||
      endCount > kLayerAnimationFrames)
    return StepStop;
  RenderLockGuard lock(RenderLock);
  LayerRecord& layer = LayerTable[animation == 0 ? LayerCharacterA : LayerCharacterB];
  layer.state = args.i[1] == 0 ? LayerStateLayerAnime : LayerStateLayerAnimeAlt;
  layer.speed = 0;
  SetLayerAnimationEnd(endCount, animation);
  return StepStop;
}

StepResult CommandAnime_Wait(const ScriptCommandArgs& args) {
  if (!IsCharacterAnimation(args.i[0])) return StepContinue;
  LayerRecord& wait = LayerTable[LayerAnimeWait];
  wait.state = LayerStateAnimeWait;
  // speed carries the index of the layer waited for, not a rate: animation 1 stores
  // LayerCharacterA + 1.
  wait.speed = args.i[0] + LayerCharacterA;
  background::WaitOn(LayerAnimeWait);
  return StepContinue;
}

StepResult CommandStartPatrsEffect(const ScriptCommandArgs& args) {
  LayerRecord& parts = LayerTable[LayerParts];
  parts.state = LayerStateShown;
  parts.speed = args.i[0];
  ScriptRunning = 0;
  GameMode = ModePartsEffect;
  return StepStop;
}

StepResult CommandStartObjectAnime(const ScriptCommandArgs&) {
  LayerTable[LayerObjectAnime].state = LayerStateShown;
  return StepStop;
}

}  // namespace tsumugi
