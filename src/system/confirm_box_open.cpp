#include "system/confirm_box_open.h"

#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "media/texture_movie.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/upcalls.h"
#include "system/confirm_box_internal.h"
#include "system/render_dispatch.h"

namespace tsumugi {

bool OpenConfirmBox(int32_t kind, int32_t value) {
  RenderLockGuard lock(RenderLock);
  if (GameMode == ModeFullScreenMovie) return false;
  // Opened over itself the box keeps what it saved from the screen below:
  // otherwise no would lead back into the box.
  const bool reopened = GameMode == ModeConfirm;
  LayerRecord& highlight = LayerTable[LayerClickIcon];
  if (!reopened) ConfirmBoxState.savedHighlight = highlight;
  highlight.alpha = 0;
  ConfirmBoxState.movieStopped = 0;
  if (GameMode == ModeMovie && LayerTable[LayerMovie].state != 0) {
    StopTextureMovie();
    LayerTable[LayerMovie].state = 0;
    ConfirmBoxState.movieStopped = 1;
  }
  if (kind == ConfirmDiscRetry) highlight.state = 0;
  if (kind == ConfirmReturnToTitleAlt && ConfirmBoxState.specialMenubar != 0)
    kind = ConfirmReturnToTitleSpecial;  // it has a question of its own

  // The screen as it stands, drawn by its own screen's routine; one without
  // a routine yet leaves the last composed frame, which is that screen too.
  CallPollMouseHover();
  if (ComposeRoutine compose = ComposeRoutineOf(ComposeKindOf(GameMode))) compose();
  confirm::FreezeScreenWithBox(kind);

  if (!reopened) {
    ConfirmBoxState.outerReturnMode = ConfirmBoxState.returnMode;
    ConfirmBoxState.returnMode = GameMode;
  }
  ConfirmBoxState.kind = kind;
  ConfirmBoxState.value = value;
  ConfirmBoxState.hoveredButton = ConfirmNone;
  GameMode = ModeConfirm;
  highlight.alpha = 0;
  PlayGameSound(SoundKindSysOpen, 4);
  CallPollMouseHover();
  return true;
}

}  // namespace tsumugi
