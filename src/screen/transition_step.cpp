/*
 * Advances whatever the script is waiting for by one step per StepTransition call. Under the
 * render lock, StepLocked first handles the waits and fades that have steppers of their own, then
 * hands the record named by WaitLayer to StepRecord, which picks a step function by state bit.
 * Fades take their level from the time since TransitionStart, so a late call jumps ahead instead
 * of slowing the fade. When a step is done it usually calls EndWait, which lets the script run on.
 * The return value is no sure sign of that: some steps return TransitionRunning after ending the
 * wait, others TransitionFinished while it goes on.
 */
#include <algorithm>
#include <cstdint>

#include "common/render_lock.h"
#include "media/sound_dispatcher.h"
#include "media/sound_lines.h"
#include "platform/platform.h"
#include "screen/character_motion.h"
#include "screen/picture_archives.h"
#include "screen/slide_rule.h"
#include "screen/transition.h"
#include "screen/transition_internal.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/upcalls.h"
#include "state/window_layout.h"

namespace tsumugi {

using namespace transition;

namespace {

constexpr int kWindowButtonStrip = 16;
// The click and forced finishers test the same record number from their own constant, so the two
// must stay equal.
constexpr int kCharaModeFade = 48;
constexpr int kBlankPicture = 8;
// タイトルへ戻る(&T)
constexpr char kReturnToTitleLabel[] = "\x83^\x83" "C\x83g\x83\x8b\x82\xd6\x96\xdf\x82\xe9(&T)";

uint32_t Now() { return Os().NowMs(); }

// The message window, its text and the name window fade out together.
int StepWindowGroupFade() {
  // The speed comes from an auxiliary record, since the fade belongs to three layers at once.
  const int v = 255 - FadeLevel(AuxLayerTable[AuxWindowGroupFade].speed);
  if (v >= 0) {
    // Alpha is only ever lowered: a layer already at 100 stays there until v drops below 100, so
    // nothing flashes brighter when the fade starts.
    for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow})
      if (LayerTable[index].alpha > v) LayerTable[index].alpha = v;
    return TransitionRunning;
  }
  ModeFlagButton.enabled = 0;
  LayerTable[kWindowButtonStrip].state = 0;
  AuxLayerTable[AuxWindowGroupFade].state = 0;
  AuxLayerTable[AuxWindowGeometry].state = 0;
  for (int index : {LayerMessageWindow, LayerMessageText, LayerNameWindow}) {
    LayerTable[index].alpha = 0;
    LayerTable[index].state = 0;
  }
  MessageHistory.records[0].speaker = 0;
  LayerTable[LayerNameWindow].imageId = 0;
  EndWait();
  return TransitionFinished;
}

// Steps 7 of the order: the all-slots fade-in of the character mode. True
// when it ended the wait.
bool StepCharaModeFadeIn(const LayerRecord* r) {
  // The awaited record can be null here, because WaitLayer may hold a code outside the table; the
  // speed is then taken as 0.
  const int level = FadeLevel(r != nullptr ? r->speed : 0);
  if (level > 255) {
    EndCharaModeFadeIn();
    EndWait();
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    LayerRecord& slot = LayerTable[LayerCharaMode + i];
    // A slot that is empty or already shown keeps its alpha. While the fade runs, StepLocked still
    // goes on to step the awaited record.
    if (slot.imageId != 0 && slot.state == LayerStateFadeIn) slot.alpha = level;
  }
  return false;
}

// Ends at exactly 255 even if the last level seen was lower, since calls rarely land on the final
// value.
int StepFadeIn(LayerRecord& r) {
  const int level = FadeLevel(r.speed);
  if (level > 255) {
    r.alpha = 255;
    r.state = LayerStateShown;
    EndWait();
    return TransitionFinished;
  }
  r.alpha = level;
  return TransitionRunning;
}

int StepFadeOut(LayerRecord& r) {
  if (AdvanceFadeOut(r, r.speed)) return TransitionRunning;
  // Compared by address, because the record itself doesn't know its index. The window's button
  // strip and layout must go with it.
  if (&r == &LayerTable[LayerMessageWindow]) {
    ModeFlagButton.enabled = 0;
    LayerTable[kWindowButtonStrip].state = 0;
    AuxLayerTable[AuxWindowGeometry].state = 0;
    ClearWindowLayout();
  }
  r.alpha = 0;
  r.state = 0;
  EndWait();
  return TransitionFinished;
}

// The incoming picture is copied over the background before the script runs on, so the next
// command finds the new background in place.
int StepCrossFade(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  r.alpha = 0;
  r.state = 0;
  CopyTransitionToBackground();
  EndWait();
  return TransitionFinished;
}

int StepCharacterChange(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  CommitCharacterChange(r);
  EndWait();
  return TransitionRunning;
}

// The jump waits until the fade is complete, so the change of script happens behind a fully drawn
// picture.
int StepReturnFade(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  JumpToScript(ReturnEntry);
  CommandCounter = 0;
  CurrentScriptNumber = PendingLoadFile;
  r.alpha = 255;
  EndWait();
  return TransitionRunning;
}

// Each layer is capped at the falling level and never raised, as in the window group fade. Empty
// layers are left alone.
int StepAllCharactersFadeOut(const LayerRecord& r) {
  const int v = 255 - FadeLevel(r.speed);
  if (v >= 0) {
    const bool charaMode = CharaModeFadeOutAwaited();
    const int first = charaMode ? LayerCharaMode : LayerCharacterA;
    const int count = charaMode ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      LayerRecord& layer = LayerTable[first + i];
      if (layer.imageId != 0 && v < layer.alpha) layer.alpha = v;
    }
    return TransitionRunning;
  }
  // Must come before EndWait: it reads WaitLayer to choose between the character-mode slots and
  // the two plain layers, and EndWait clears it.
  EndAllCharactersFadeOut();
  EndWait();
  return TransitionRunning;
}

// Gives back the game mode that was saved, then restarts what the load had left standing: ended
// layer animations and the voice of the message in history record 1, if it has one.
int StepAfterLoadFade(LayerRecord& r) {
  if (AdvanceFadeOut(r, r.speed)) return TransitionRunning;
  r.alpha = 0;
  r.state = 0;
  EndWait();
  GameMode = SavedGameMode;
  LayerTable[LayerClickIcon].state = 0;
  for (int index : {LayerCharacterA, LayerCharacterB}) {
    LayerRecord& layer = LayerTable[index];
    if (layer.state != LayerStateAnimeEnded) continue;
    // The play-once animation starts over.
    layer.state = LayerStateLayerAnime;
    layer.speed = 0;
    layer.alpha = 255;
  }
  const MessageRecord& last = MessageHistory.records[1];
  if (last.voice != 0) PlayGameSound(SoundKindVoiceExBase + last.voiceCharacter, last.voice);
  return TransitionFinished;
}

// The target record carries the order for the object layer. Its alpha is no opacity here but the
// kind of order: 1 fades in, 2 moves, 3 fades out. Both alpha and state go to 0 when the order is
// done.
int StepObjectPart(LayerRecord& target) {
  if (WaitLayer != LayerObjectTarget) return TransitionRunning;
  LayerRecord& object = LayerTable[LayerObjectPart];
  switch (target.alpha) {
    case 1: {
      const int level = FadeLevel(target.speed);
      if (level <= 255) {
        object.alpha = level;
        return TransitionRunning;
      }
      object.alpha = 255;
      target.alpha = 0;
      target.state = 0;
      EndWait();
      return TransitionFinished;
    }
    case 2: {
      // Moves a value towards its goal without passing it: from 95 to 100 with step 10 it stops at
      // 100. The sum is made in 64 bits so that it can't overflow, and a step of 0 or less moves
      // nothing.
      auto approach = [](int32_t& value, int32_t goal, int32_t step) {
        if (step <= 0 || value == goal) return;
        if (value < goal)
          value = static_cast<int32_t>(std::min<int64_t>(int64_t{value} + step, goal));
        else
          value = static_cast<int32_t>(std::max<int64_t>(int64_t{value} - step, goal));
      };
      approach(object.x, target.x, target.srcX);
      approach(object.y, target.y, target.srcY);
      // Each axis has its own step, so the one that arrives first stands still until the other is
      // there.
      if (object.x == target.x && object.y == target.y) {
        target.state = 0;
        target.alpha = 0;
        EndWait();
      }
      return TransitionRunning;
    }
    case 3: {
      const int v = 255 - FadeLevel(target.speed);
      if (v >= 0) {
        object.alpha = v;
        return TransitionRunning;
      }
      object.alpha = 0;
      object.state = 0;
      target.alpha = 0;
      target.state = 0;
      EndWait();
      return TransitionFinished;
    }
    default:
      return TransitionRunning;
  }
}

// The archive is selected before the jump, which then looks up ReturnEntry in it. The menu label
// is set once per closed save menu, as the flag is cleared first.
int StepReturnJump() {
  SelectScriptArchive(0);
  JumpToScript(ReturnEntry);
  CommandCounter = 0;
  CurrentScriptNumber = ReturnEntry;
  WaitLayer = 0;
  if (SaveMenuClosed != 0) {
    SaveMenuClosed = 0;
    SetReturnMenuItem(kReturnToTitleLabel, 1);
  }
  ScriptRunning = 1;
  return TransitionRunning;
}

// The record's speed holds the number of the awaited layer, not a speed. This step never ends the
// wait itself; until that layer is shown it asks StepTransition for a short sleep.
int StepAnimeWait(const LayerRecord& r, bool& sleepAfter) {
  const int awaited = r.speed;
  const bool shown =
      awaited > 0 && awaited < kLayerTableSize && LayerTable[awaited].state == LayerStateShown;
  if (!shown) sleepAfter = true;
  return TransitionRunning;
}

int StepSlideEnd(LayerRecord& r) {
  LayerRecord& slide = LayerTable[LayerSecondBackground];
  // The slide's own alpha serves as its end signal: the picture is committed only once it reads 0.
  if (slide.alpha != 0) return TransitionRunning;
  r.state = LayerStateShown;
  slide.state = 0;
  CopyTransitionToBackground();
  EndWait();
  return TransitionRunning;
}

int StepMovieScriptWait(LayerRecord& r) {
  // Waits for the sound line named by imageId to return to position 0. The number is kept in a
  // local for the clean-up at the end.
  const int line = r.imageId;
  if (GetSoundLinePosition(line) != 0) return TransitionRunning;
  r.state = 0;
  r.alpha = 0;
  r.speed = 0;
  EndWait();
  ClickWaitCount = 0;
  ClearSoundLineState(line);
  return TransitionFinished;
}

// 0x100000 and 0x200000: a menu fades to the blank picture.
int StepMenuFadeToBlank(LayerRecord& r, bool thenFadeOut) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  // Loaded only after the fade is complete, while the old background is fully covered.
  LoadFullScreenPicture(BackgroundPicture, 0, kBlankPicture);
  if (thenFadeOut) {
    // Fades out from the same TransitionStart, so it ends at the next step.
    r.alpha = 255;
    r.state = LayerStateFadeOut;
  } else {
    r.alpha = 0;
    r.state = 0;
  }
  GameMode = ModeScriptOnly;
  LayerTable[LayerParts].state = 0;
  LayerTable[LayerClickIcon].state = 0;
  // With a fade-out to follow the wait must stay, or StepFadeOut would not be reached for this
  // record.
  if (!thenFadeOut) EndWait();
  return TransitionFinished;
}

int StepMenuFadeIn(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  r.alpha = 255;
  r.state = LayerStateShown;
  EndWait();
  LayerTable[LayerParts].state = 0;
  LayerTable[LayerClickIcon].state = 0;
  return TransitionFinished;
}

int StepPanelChange(LayerRecord& r) {
  if (AdvanceFadeIn(r)) return TransitionRunning;
  r.alpha = 0;
  r.state = 0;
  ExchangePictures();
  // Set directly instead of through EndWait, which would also start the script.
  WaitLayer = 0;
  // The script waits for a click, not for this step.
  ClickWaitCount = 1;
  return TransitionFinished;
}

// The record's alpha is the start time and y the duration in milliseconds. Start 1000 with
// duration 500 ends at 1501. The signed difference keeps the test right when the clock wraps.
int StepScreenEffect(LayerRecord& r) {
  const uint32_t start = static_cast<uint32_t>(r.alpha);
  const uint32_t duration = static_cast<uint32_t>(r.y);
  if (static_cast<int32_t>(Now() - start - duration) > 0) {
    r.state = 0;
    EndWait();
  }
  return TransitionFinished;
}

// Here alpha is the end time, not the start. Holding Enter cuts the wait short, and the saved game
// mode returns with the end.
int StepTimedWait(LayerRecord& r) {
  const uint32_t end = static_cast<uint32_t>(r.alpha);
  if (static_cast<int32_t>(end - Now()) > 0 && !Os().IsKeyDown(VkReturn)) return TransitionRunning;
  r.state = 0;
  r.alpha = 0;
  GameMode = SavedGameMode;
  EndWait();
  ClickWaitCount = 0;
  return TransitionFinished;
}

int StepTextFadeOut(LayerRecord& r) {
  // This fade keeps its speed in imageId, because the text record's speed is the number of visible
  // cells.
  if (AdvanceFadeOut(r, r.imageId)) return TransitionRunning;
  r.alpha = 0;
  r.state = 0;
  EndWait();
  return TransitionFinished;
}

int StepRecord(LayerRecord& r, bool& sleepAfter) {
  // The bits are tested in a fixed order and the first match wins, so a record with two of them
  // set gets just the earlier step. Reordering these lines changes what such a record does. A
  // state with none of the bits leaves the wait as it is.
  const int32_t state = r.state;
  if (state & LayerStateFadeIn) return StepFadeIn(r);
  if (state & LayerStateFadeOut) return StepFadeOut(r);
  if (state & LayerStateCrossFade) return StepCrossFade(r);
  if (state & LayerStateBlockReveal) return StepBlockReveal(r);
  if (state & LayerStateTextReveal) return StepTextReveal(r);
  if (state & LayerStateCharacterChange) return StepCharacterChange(r);
  if (state & LayerStateReturnFade) return StepReturnFade(r);
  if (state & LayerStateAllCharactersFadeOut) return StepAllCharactersFadeOut(r);
  if (state & LayerStateAfterLoadFade) return StepAfterLoadFade(r);
  if (state & (LayerStateMovieLoop | LayerStateMovieWait)) return CallStepSceneSkip(r);
  if (state & LayerStateObjectMove) return StepObjectPart(r);
  if (state & LayerStateReturnJump) return StepReturnJump();
  if (state & LayerStateAnimeWait) return StepAnimeWait(r, sleepAfter);
  if (state & LayerStateSlide) return StepSlideEnd(r);
  if (state & LayerStateChoicePresentation) return StepChoicePresentation(r);
  if (state & LayerStateMovieScriptWait) return StepMovieScriptWait(r);
  if (state & LayerStateMenuFadeBlank) return StepMenuFadeToBlank(r, true);
  if (state & LayerStateMenuFadeBlankHide) return StepMenuFadeToBlank(r, false);
  if (state & LayerStateMenuFadeIn) return StepMenuFadeIn(r);
  if (state & LayerStatePanelChange) return StepPanelChange(r);
  if (state & LayerStateScreenEffects) return StepScreenEffect(r);
  if (state & LayerStateTimedWait) return StepTimedWait(r);
  if (state & LayerStateTextFadeOut) return StepTextFadeOut(r);
  if (state & LayerStateLoadFade) return CallStepLoadFade(r);
  if (state & LayerStateTitleFade) return CallStepTitleFade(r);
  return TransitionRunning;
}

int StepLocked(bool& sleepAfter) {
  if (WaitLayer == WaitCharacterMotion) {
    // One running motion among the three is enough, and the break keeps it to a single step per
    // call.
    for (int i = 0; i < 3; ++i) {
      if (AuxLayerTable[AuxCharacterMotion + i].state != 0) {
        StepCharacterMotion();
        break;
      }
    }
    return TransitionRunning;
  }
  if (WaitLayer == WaitRouteChartFade) return TransitionRunning;
  // If the message window isn't fading out, the code falls through to the checks below.
  if (WaitLayer == WaitWindowGroupFade && LayerTable[LayerMessageWindow].state == LayerStateFadeOut)
    return StepWindowGroupFade();
  if (WaitLayer == LayerRuleTransition) {
    StepRuleTransition();
    return TransitionRunning;
  }
  // A running rule fade holds back the awaited record, which isn't stepped until the fade's state
  // is 0.
  if (RuleFadeRecord.state != 0) {
    StepRuleFade();
    return TransitionRunning;
  }
  LayerRecord* r = AwaitedRecord();
  if (LayerTable[kCharaModeFade].state == LayerStateFadeIn && StepCharaModeFadeIn(r))
    return TransitionFinished;
  if (r == nullptr) return TransitionRunning;
  return StepRecord(*r, sleepAfter);
}

}  // namespace

int StepTransition() {
  // Returns before the lock is taken, so an idle call costs next to nothing.
  if (WaitLayer == 0) return TransitionIdle;
  bool sleepAfter = false;
  int result;
  {
    RenderLockGuard lock(RenderLock);
    result = StepLocked(sleepAfter);
  }
  // The animation wait sleeps outside this lock, so that the render thread
  // can run (unless the caller still holds it, as the frame tick does).
  if (sleepAfter) Os().SleepMs(1);
  return result;
}

}  // namespace tsumugi
