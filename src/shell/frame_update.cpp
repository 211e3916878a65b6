/*
 * Advances what moves between script steps: sound fades, input, the transition, timed visuals,
 * movies and the waits for clicks or choices. UpdateFrame polls input first, so a mode changed by
 * a key already counts for the steps after it, and its early returns leave the remaining steps out
 * of that frame. A step that ends a wait sets ScriptRunning, which lets the script step of the
 * same tick go on. The steps take RenderLock although the tick already holds it, so the lock must
 * allow nesting.
 */
#include "shell/frame_update.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/sound_lines.h"
#include "media/texture_movie.h"
#include "platform/platform.h"
#include "screen/anime_slots.h"
#include "screen/compositor.h"
#include "screen/timed_visuals.h"
#include "screen/transition.h"
#include "shell/keyboard_input.h"
#include "shell/pointer_input.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "system/rchart.h"
#include "system/screen_fades.h"

namespace tsumugi {
namespace {

constexpr int32_t kMovieWaitTimed = 0x4;
constexpr int32_t kMovieWaitSkippable = 0x8;

bool LeftButtonDown() { return Os().IsKeyDown(VkLButton); }

// The full-screen movie ends by a click or at its end.
void StepFullScreenMovie() {
  if (GameMode != ModeFullScreenMovie) return;
  // The movie's own end is polled only with Direct3DFlag set; otherwise the button alone ends it.
  if (!LeftButtonDown() && !(Direct3DFlag && PollTextureMovieEnd())) return;
  RenderLockGuard lock(RenderLock);
  StopTextureMovie();
  LayerTable[LayerMovie].state = 0;
  ScriptRunning = 1;
  GameMode = ModeScriptOnly;
  RenderEnabled = 1;
  Os().FocusMainWindow();
}

// The parts effect is over once its first n objects have all come to rest
// as pictures; they then stay in the background.
bool FinishPartsEffect() {
  if (GameMode != ModePartsEffect) return false;
  // The layer's speed field carries the number of objects here, held within the table. A count of
  // 0 passes the loop and ends the effect at once.
  const int32_t count = std::clamp(LayerTable[LayerParts].speed, 0, kMenuTableSize);
  for (int32_t k = 0; k < count; ++k) {
    if (MenuObject[k].kind != MenuObjectPicture) return false;
  }
  RenderLockGuard lock(RenderLock);
  BakeChoicesIntoBackground(count);
  // The bake comes first, since this wipes the whole table and not just the first count entries.
  std::memset(MenuObject, 0, sizeof MenuObject);
  LayerTable[LayerParts].state = 0;
  ScriptRunning = 1;
  GameMode = ModeLoading;
  return true;
}

void StepAutoAdvance() {
  if (!AutoMode || ClickWaitCount == 0 || GameMode > ModeTextFree) return;
  if (Os().NowMs() - AutoWaitStart < AutoWaitDelay) return;
  AdvanceByClick();
  AutoWaitStart = 0;
}

void StepMovieWait() {
  LayerRecord& movie = LayerTable[LayerMovie];
  if (!(movie.state & (kMovieWaitTimed | kMovieWaitSkippable))) return;
  RenderLockGuard lock(RenderLock);
  if ((movie.state & kMovieWaitSkippable) && (LeftButtonDown() || Os().IsKeyDown(VkReturn))) {
    movie.state = 0;
    ScriptRunning = 1;
    ClickWaitCount = 0;
    return;
  }
  // The speed field holds the end time in milliseconds. The signed difference stays right when the
  // clock wraps: an end time stored as -6 and a clock at 4 give 10, so it has passed.
  if (static_cast<int32_t>(Os().NowMs() - static_cast<uint32_t>(movie.speed)) <= 0) return;
  // The end time is not moved, so once it has passed the count drops by one each frame: a count of
  // 3 ends the wait in the third.
  ClickWaitCount -= 1;
  if (ClickWaitCount <= 0) {
    movie.state = 0;
    ScriptRunning = 1;
  }
}

// Options of the text choice on screen; 0 outside the choice modes.
int32_t TextChoiceOptions() {
  if (GameMode >= ModeChoice2 && GameMode <= ModeChoice4) return GameMode - ModeChoice2 + 2;
  if (GameMode >= ModeChoice2Free && GameMode <= ModeChoice4Free) {
    return GameMode - ModeChoice2Free + 2;
  }
  return 0;
}

void StepChoiceTimer() {
  RenderLockGuard lock(RenderLock);
  const uint32_t elapsed = Os().NowMs() - ChoiceTimer.start;
  if (ChoiceTimer.phase & ChoiceTimerCounting) {
    if (static_cast<int64_t>(elapsed) <= ChoiceTimer.limit) return;
    // The time-out waits until the choice is on screen again (the history
    // view, for one, may cover it).
    const int32_t options = TextChoiceOptions();
    if (options == 0) return;
    // One past the last option's number: a choice of 3 passes 4, so the time-out has a branch of
    // its own.
    SkipPastChar('#', options + 1);
    ChoiceTimer.phase = ChoiceTimerRunningOut;
    GameMode = SavedGameMode == ModeTextFree ? ModeTextFree : ModeText;
    ChoiceTimer.digit = 0;
  } else if (ChoiceTimer.phase & ChoiceTimerRunningOut) {
    // Tenths of a second since the same start, not since the time-out: 3450 ms gives 34 and so
    // digit 4. The phase ends on digit 9, here at 3900 ms; a frame that misses that tenth waits
    // for the next 9.
    ChoiceTimer.digit = static_cast<int32_t>((elapsed / 100) % 10);
    if (ChoiceTimer.digit > 8) {
      ChoiceTimer.phase = 0;
      ScriptRunning = 1;
    }
  }
}

}  // namespace

bool UpdateTimedVisuals() {
  // A false from the slide show, or from the chart fades below, holds back the later steps for
  // this frame.
  if (!StepSlideShow()) return true;
  StepTelopFades();
  StepTelopTextEffects();
  StepCountdownSound();
  if (!StepRouteChartFades()) return true;
  StepCharaModeChange();
  StepCustomMenuOpening();
  return true;
}

bool UpdateFrame() {
  UpdateAudioFades();
  PollKeyboard();
  PollMouseHover();

  // Under the confirmation box only sound fades and input go on; timers and movies are not
  // stepped.
  if (GameMode == ModeConfirm) return false;
  if (GameMode == ModeRChartIntro || GameMode == ModeRChartAnimate ||
      GameMode == ModeRChartLeave) {
    TickRChartTransition();
    return false;
  }
  if (WaitLayer == WaitFreeParts) {
    StepFreePartsFade();
    return false;
  }
  if (StepTransition() == TransitionFinished) return false;

  UpdateTimedVisuals();
  if (TempMovieState.active && GameMode == ModeTempMovie) PollSoundLines();
  StepFullScreenMovie();
  if (FinishPartsEffect()) return false;
  StepAnimeSlots();
  StepAutoAdvance();
  StepMovieWait();
  StepChoiceTimer();
  return true;
}

}  // namespace tsumugi
