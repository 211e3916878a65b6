#include "shell/frame_tick.h"

#include <cstdint>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/transition.h"
#include "script/fast_forward.h"
#include "shell/frame_update.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace tsumugi {

namespace {

void TickUnderLock() {
  // The whole tick reads and writes what the render thread shares (the
  // compositor itself ends waits and changes modes), so it holds the lock;
  // the commands and steps inside take it again. Only the sleep is outside.
  RenderLockGuard lock(RenderLock);
  UpdateFrame();
  // Without effects every transition ends at the latest in the tick after
  // the one that started it.
  if (UserSettings.EffectFlag == 1) FinishTransition();

  if (GameMode > ModeTextFree || !IsControlHeld()) {
    RunScriptFrame();
  } else if (ScriptRunning != 0) {
    // Ctrl in a text mode: the fast-forward, except over an unread message
    // in ModeText when only read text may be skipped.
    if (GameMode == ModeTextFree || IsCurrentMessageRead() || UserSettings.SkipReadTextOnly != 1) {
      SkipMode = 0;
      RunFastForward(kFastForwardCommandBudget);
    } else {
      RunScriptFrame();
    }
  } else if (GameMode != ModeText || IsCurrentMessageRead() || UserSettings.SkipReadTextOnly != 1) {
    // A held Ctrl answers every click wait, one per tick.
    AdvanceByClick();
  }
}

}  // namespace

bool RunFrameTick() {
  const uint32_t t0 = Os().NowMs();
  TickUnderLock();
  const uint32_t elapsed = Os().NowMs() - t0;
  if (elapsed < kFrameTickPeriodMs) Os().SleepMs(kFrameTickPeriodMs - elapsed);
  return true;
}

}  // namespace tsumugi
