// The countdown of a timed button choice: MenuObject 4 counts composed
// frames down to the time-out, which picks the branch after the last option.
#include <cstdint>

#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/sound_dispatcher.h"
#include "screen/timed_visuals.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/script_position.h"

namespace tsumugi {

int32_t LastCountdownTick = 0;

namespace {

constexpr int kWindowStripRecord = 16;
constexpr int kQuickSaveRecord = 25;
constexpr int32_t kSlideOutDelayFrames = 30;
constexpr int32_t kSlideOutKind = 5;
constexpr int32_t kPresentationUnroll = 2;
constexpr int32_t kTimeoutSound = 14;

// Choices of four options are not among these modes, so the count stands still in them.
bool IsCountdownMode(int32_t mode) {
  return mode == ModeChoice2 || mode == ModeChoice3 || mode == ModeChoice2Free ||
         mode == ModeChoice3Free;
}

// Options of the open choice: from its mode, else from the presentation.
int32_t OptionCount() {
  // The modes of one family follow each other, so ModeChoice3 gives 1 + 2 = 3 options.
  if (GameMode >= ModeChoice2 && GameMode <= ModeChoice4) return GameMode - ModeChoice2 + 2;
  if (GameMode >= ModeChoice2Free && GameMode <= ModeChoice4Free) {
    return GameMode - ModeChoice2Free + 2;
  }
  const int32_t fromPresentation = LayerTable[LayerSelection].imageId + 2;
  return fromPresentation >= 2 && fromPresentation <= 4 ? fromPresentation : 2;
}

bool Shown(const LayerRecord& record) { return (record.state & LayerStateShown) != 0; }

}  // namespace

void SetLastCountdownTick(int32_t value) { LastCountdownTick = value; }

// Main-thread half of the countdown. The render thread only changes the counters and the kind; the
// tick sound and the time-out follow from here, by comparing the count with the one last sounded.
void StepCountdownSound() {
  MenuObjectRecord& countdown = MenuObject[kCountdownObject];
  if (IsCountdownMode(GameMode) && countdown.kind == CountdownCounting &&
      countdown.aux1 != LastCountdownTick) {
    PlayTickSound();
    LastCountdownTick = countdown.aux1;
  }
  // Tested without the mode, and marked as handled right after, so that one run-out picks a branch
  // once.
  if (countdown.kind == CountdownRanOut) {
    StartChoiceTimeout();
    countdown.kind = CountdownTimeoutHandled;
  }
}

// Counts with two fields: aux0 is the frames within the present count, aux1 the count itself.
// After a time-out aux0 serves again, as the delay before the buttons slide out.
int StepChoiceCountdown() {
  RenderLockGuard lock(RenderLock);
  MenuObjectRecord& countdown = MenuObject[kCountdownObject];
  if (IsCountdownMode(GameMode) && countdown.kind == CountdownCounting) {
    countdown.aux0 += 1;
    // At or past the frames per count, so that a count of 0 frames cannot
    // stop the countdown for good.
    if (countdown.aux0 >= countdown.extra) {
      countdown.aux0 = 0;
      // The count 0 lasts a full interval too: from 2 with 3 frames per count, the countdown runs
      // out on frame 9.
      countdown.aux1 -= 1;
      // Below -1 too: a count that started negative still runs out.
      if (countdown.aux1 <= -1) countdown.kind = CountdownRanOut;
    }
  } else if (GameMode == ModeTelop && countdown.kind == CountdownTimeoutHandled) {
    countdown.aux0 += 1;
    // Equality lets the slide-out start once, 30 composed frames after aux0 was cleared by the
    // time-out.
    if (countdown.aux0 == kSlideOutDelayFrames) {
      countdown.kind = CountdownSlideOut;
      LayerRecord& selection = LayerTable[LayerSelection];
      selection.speed = 0;
      selection.alpha = kSlideOutKind;
      selection.state = LayerStateChoicePresentation;
      WaitLayer = LayerSelection;
      LayerTable[LayerClickIcon].state = 0;
      // Only the first button is set moving; StepChoicePresentation starts each further one as the
      // one before it passes x 316.
      MenuObject[0].kind = MenuObjectSliding;
      LayerRecord& strip = LayerTable[kWindowStripRecord];
      if (Shown(strip)) {
        strip.srcX = strip.imageId == 1 || Shown(LayerTable[kQuickSaveRecord]) ? 28 : 0;
      }
    }
  }
  return 1;
}

// Must run while GameMode is still the choice's mode, since the option count comes from it. Three
// options give branch 4 and selection imageId 1.
bool StartChoiceTimeout() {
  RenderLockGuard lock(RenderLock);
  MenuObjectRecord& countdown = MenuObject[kCountdownObject];
  const int32_t options = OptionCount();
  const int32_t branch = options + 1;
  countdown.extra = branch;
  SetHistoryPosition(0);
  PlayGameSound(SoundKindSe, kTimeoutSound);
  if (PendingHistoryName.set) {
    MessageHistory.records[1].speaker = PendingHistoryName.speaker;
    PendingHistoryName = {};
  }
  MenuObject[kCountdownTimeoutObject].kind = MenuObjectPicture;
  LayerRecord& selection = LayerTable[LayerSelection];
  if (selection.alpha == kPresentationUnroll) {
    countdown.aux0 = 0;
    selection.imageId = options - 2;
    // Kept for the end of the slide-out, which picks the text mode to return to from it.
    SavedGameMode = GameMode;
    GameMode = ModeTelop;
    SkipPastChar('#', branch);
    // Short-lived when called from StepCountdownSound, which overwrites it with
    // CountdownTimeoutHandled; that kind together with ModeTelop starts the slide-out delay.
    countdown.kind = CountdownCounting;
  }
  return true;
}

}  // namespace tsumugi
