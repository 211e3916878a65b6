#include "system/confirm_box_open.h"

#include "common/game_state.h"
#include "system/confirm_box.h"

namespace tsumugi {

bool OpenConfirmBox(int32_t kind, int32_t value) {
  RenderLockGuard lock(RenderLock);
  if (GameMode == ModeFullScreenMovie) return false;
  ConfirmBoxState.movieStopped = 0;
  if (kind == ConfirmReturnToTitleAlt && ConfirmBoxState.specialMenubar != 0)
    kind = ConfirmReturnToTitleSpecial;  // it has a question of its own
  ConfirmBoxState.kind = kind;
  ConfirmBoxState.value = value;
  ConfirmBoxState.returnMode = GameMode;
  ConfirmBoxState.hoveredButton = -1;
  GameMode = ModeConfirm;
  return true;
}

}  // namespace tsumugi
