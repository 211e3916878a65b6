// UpdateFrame: which steps run in a frame, in which order, and the steps of
// its own (the movie ends and waits, the parts effect, the auto click, the
// timer of a text choice).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "common/loop_flags.h"
#include "platform/platform.h"
#include "screen/timed_visuals.h"
#include "script/script_archive_fixture.h"
#include "shell/frame_update.h"
#include "shell/pointer_input.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

constexpr int32_t kUntouched = 999;

// What each step leaves behind when it runs.
struct Probes {
  bool polled;       // 1: PollMouseHover stored the pointer
  bool freeParts;    // 3: the free-parts fade stepped
  bool transition;   // 4: the awaited fade of the message window stepped
  bool timed;        // 5: the telop fade stepped
  bool autoClick;    // 10: the auto click happened
  bool movieWait;    // 11: the movie wait counted a frame
  bool choiceTimer;  // 12: the timer's end animation moved
};

class FrameUpdate : public test::ScriptArchiveTest {
 protected:
  FrameUpdate() {
    ScreenWidth = 16;
    ScreenHeight = 2;
    for (PictureBuffer* buffer : {&BackgroundPicture, &TransitionPicture, &PartsSheet,
                                  &PartsSheetMask}) {
      buffer->assign(PictureBufferBytes(), 0);
    }
    GameMode = ModeText;
    ScriptRunning = 0;
  }

  // Every probe armed; WaitLayer stays 0 unless a row sets it.
  void ArmProbes() {
    platform.cursorX = 12;
    platform.cursorY = 34;
    MousePosition = {-1, -1};
    TransitionStart = platform.clock - 100;

    FreePartsLayer = {};
    FreePartsLayer.state = LayerStateFadeIn;
    FreePartsLayer.alpha = kUntouched;
    FreePartsLayer.speed = 1593;

    LayerRecord& window = LayerTable[LayerMessageWindow];
    window = {};
    window.state = LayerStateFadeIn;
    window.alpha = kUntouched;
    window.speed = 1593;

    LayerRecord& telop = LayerTable[LayerTelop];
    telop = {};
    telop.state = LayerStateFadeOut;
    telop.alpha = kUntouched;
    telop.speed = 1593;

    AutoMode = 1;
    AutoWaitDelay = 500;
    AutoWaitStart = platform.clock - 1000;

    LayerRecord& movie = LayerTable[LayerMovie];
    movie = {};
    movie.state = 0x4;
    movie.speed = static_cast<int32_t>(platform.clock - 10);
    ClickWaitCount = 5;

    ChoiceTimer = {platform.clock - 350, 5000, 10, ChoiceTimerRunningOut, kUntouched};
  }

  Probes Observed() const {
    return {MousePosition.x == 12 && MousePosition.y == 34,
            FreePartsLayer.alpha != kUntouched,
            LayerTable[LayerMessageWindow].alpha != kUntouched,
            LayerTable[LayerTelop].alpha != kUntouched,
            AutoWaitStart == 0,
            // The auto click counts one click of the wait itself.
            ClickWaitCount == (AutoWaitStart == 0 ? 3 : 4),
            ChoiceTimer.digit == 3};
  }
};

struct EarlyReturnCase {
  const char* name;
  int32_t mode;
  int32_t waitLayer;
  uint32_t fadeAge;  // ms since TransitionStart
  bool result;
  Probes ran;
};

TEST_F(FrameUpdate, EarlyReturnsSkipTheRestOfTheFrame) {
  constexpr Probes kAll{true, false, false, true, true, true, true};
  constexpr Probes kPollOnly{true, false, false, false, false, false, false};
  const EarlyReturnCase cases[] = {
      {"plain frame", ModeText, 0, 100, true, kAll},
      {"confirmation box", ModeConfirm, 0, 100, false, kPollOnly},
      {"RChart entering", ModeRChartIntro, 0, 100, false, kPollOnly},
      {"RChart animating", ModeRChartAnimate, 0, 100, false, kPollOnly},
      {"RChart leaving", ModeRChartLeave, 0, 100, false, kPollOnly},
      {"RChart active", ModeRChart, 0, 100, true, {true, false, false, true, false, true, true}},
      {"free parts", ModeText, WaitFreeParts, 100, false,
       {true, true, false, false, false, false, false}},
      {"confirmation box before free parts", ModeConfirm, WaitFreeParts, 100, false, kPollOnly},
      {"transition running", ModeText, LayerMessageWindow, 100, true,
       {true, false, true, true, true, true, true}},
      {"transition ended", ModeText, LayerMessageWindow, 5000, false,
       {true, false, true, false, false, false, false}},
  };
  for (const EarlyReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    ArmProbes();
    GameMode = c.mode;
    WaitLayer = c.waitLayer;
    TransitionStart = platform.clock - c.fadeAge;
    EXPECT_EQ(UpdateFrame(), c.result);
    const Probes ran = Observed();
    EXPECT_EQ(ran.polled, c.ran.polled);
    EXPECT_EQ(ran.freeParts, c.ran.freeParts);
    EXPECT_EQ(ran.transition, c.ran.transition);
    EXPECT_EQ(ran.timed, c.ran.timed);
    EXPECT_EQ(ran.autoClick, c.ran.autoClick);
    EXPECT_EQ(ran.movieWait, c.ran.movieWait);
    EXPECT_EQ(ran.choiceTimer, c.ran.choiceTimer);
  }
}

TEST_F(FrameUpdate, AFinishedPartsEffectIsBakedAndEndsTheFrame) {
  ArmProbes();
  GameMode = ModePartsEffect;
  LayerTable[LayerParts] = {};
  LayerTable[LayerParts].state = LayerStateShown;
  LayerTable[LayerParts].speed = 2;
  MenuObject[0] = {0, 0, 8, 1, 0, 0, 0, 0, MenuObjectPicture, 0, 0, 0};
  MenuObject[1] = {8, 1, 8, 1, 0, 0, 0, 0, MenuObjectSliding, 0, 0, 0};
  MenuObject[2].kind = MenuObjectNumber;  // beyond the count: not waited for
  std::memset(PartsSheet.data(), 0x77, PartsSheet.size());
  std::memset(PartsSheetMask.data(), 0xff, PartsSheetMask.size());

  // One object still slides: the frame goes on.
  EXPECT_TRUE(UpdateFrame());
  EXPECT_EQ(GameMode, ModePartsEffect);
  EXPECT_EQ(MenuObject[1].kind, MenuObjectSliding);

  ArmProbes();
  MenuObject[1].kind = MenuObjectPicture;
  const PictureBuffer before = BackgroundPicture;
  EXPECT_FALSE(UpdateFrame());
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(LayerTable[LayerParts].state, 0);
  EXPECT_EQ(ScriptRunning, 1);
  for (const MenuObjectRecord& object : MenuObject) EXPECT_EQ(object.kind, 0);
  EXPECT_NE(BackgroundPicture, before);  // the parts stay in the background
  const Probes ran = Observed();
  EXPECT_TRUE(ran.timed);
  EXPECT_FALSE(ran.movieWait);
  EXPECT_FALSE(ran.choiceTimer);
}

// The auto click (step 10) comes before the movie wait (step 11): with one
// click awaited both act, where the other order would leave no click to wait
// for.
TEST_F(FrameUpdate, TheAutoClickComesBeforeTheMovieWait) {
  ArmProbes();
  ClickWaitCount = 1;
  EXPECT_TRUE(UpdateFrame());
  EXPECT_EQ(AutoWaitStart, 0u);
  // The auto click answers the one awaited click; the movie wait then counts
  // one further and, at or below 0, ends.
  EXPECT_EQ(ClickWaitCount, -1);
  EXPECT_EQ(LayerTable[LayerMovie].state, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

// The countdown tick (step 5) and the auto click (step 10) still see the
// choice mode that the timer of a text choice (step 12) leaves.
TEST_F(FrameUpdate, TheTimedVisualsAndTheAutoClickSeeTheModeBeforeTheChoiceTimer) {
  LoadStory({"%SetSelect++(3000,a,b);#a#b#c"});
  SkipPastChar(';', 1);
  ArmProbes();
  GameMode = ModeChoice2;
  SavedGameMode = ModeText;
  MenuObject[kCountdownObject].kind = CountdownCounting;
  MenuObject[kCountdownObject].aux1 = 30;
  SetLastCountdownTick(29);
  ChoiceTimer = {platform.clock - 3001, 3000, 6, ChoiceTimerCounting, 0};
  EXPECT_TRUE(UpdateFrame());
  EXPECT_EQ(LastCountdownTick, 30);
  EXPECT_NE(AutoWaitStart, 0u);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerRunningOut);
}

TEST_F(FrameUpdate, TheAutoClickWaitsForItsDelay) {
  ArmProbes();
  LayerTable[LayerMovie].state = 0;
  AutoWaitStart = platform.clock - 499;
  UpdateFrame();
  EXPECT_NE(AutoWaitStart, 0u);
  platform.AdvanceMs(1);
  UpdateFrame();
  EXPECT_EQ(AutoWaitStart, 0u);
  // Not without a click to answer, nor outside the text modes.
  for (int32_t mode : {ModeText, ModeMenu}) {
    AutoWaitStart = platform.clock - 1000;
    ClickWaitCount = mode == ModeText ? 0 : 1;
    GameMode = mode;
    UpdateFrame();
    EXPECT_NE(AutoWaitStart, 0u) << mode;
  }
}

struct TimerCase {
  int32_t mode;
  int32_t savedMode;
  const char* rest;
  int32_t modeAfter;
};

TEST_F(FrameUpdate, ATextChoiceThatRunsOutEntersTheBranchAfterItsOptions) {
  const TimerCase cases[] = {
      {ModeChoice2, ModeText, "c#d#e", ModeText},
      {ModeChoice3, ModeText, "d#e", ModeText},
      {ModeChoice4Free, ModeTextFree, "e", ModeTextFree},
  };
  for (const TimerCase& c : cases) {
    LoadStory({"%SetSelect++(3000,a,b);#a#b#c#d#e"});
    SkipPastChar(';', 1);
    GameMode = c.mode;
    SavedGameMode = c.savedMode;
    ChoiceTimer = {platform.clock - 3000, 3000, 6, ChoiceTimerCounting, 5};
    UpdateFrame();
    EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerCounting) << c.mode;  // not yet past the limit
    platform.AdvanceMs(1);
    UpdateFrame();
    EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerRunningOut) << c.mode;
    EXPECT_EQ(ChoiceTimer.digit, 0) << c.mode;
    EXPECT_EQ(GameMode, c.modeAfter) << c.mode;
    EXPECT_EQ(Rest(), c.rest) << c.mode;
  }
}

TEST_F(FrameUpdate, TheRunOutAnimationEndsPastItsEighthStep) {
  ScriptRunning = 0;
  ChoiceTimer = {platform.clock - 3000, 3000, 6, ChoiceTimerRunningOut, 0};
  platform.AdvanceMs(850);  // 3850 ms: step 8
  UpdateFrame();
  EXPECT_EQ(ChoiceTimer.digit, 8);
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerRunningOut);
  platform.AdvanceMs(50);
  UpdateFrame();
  EXPECT_EQ(ChoiceTimer.phase, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(FrameUpdate, ATimerOutsideItsChoiceWaitsForTheChoice) {
  LoadStory({"%SetSelect++(3000,a,b);#a#b#c"});
  SkipPastChar(';', 1);
  GameMode = ModeHistoryView;
  ChoiceTimer = {platform.clock - 4000, 3000, 6, ChoiceTimerCounting, 0};
  UpdateFrame();
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerCounting);
  EXPECT_EQ(GameMode, ModeHistoryView);
  GameMode = ModeChoice2;
  UpdateFrame();
  EXPECT_EQ(ChoiceTimer.phase, ChoiceTimerRunningOut);
  EXPECT_EQ(Rest(), "c");
}

TEST_F(FrameUpdate, AHeldLeftButtonEndsTheFullScreenMovie) {
  GameMode = ModeFullScreenMovie;
  LayerTable[LayerMovie].state = 0x1000;
  RenderEnabled = 0;
  platform.focused = false;
  UpdateFrame();
  EXPECT_EQ(GameMode, ModeFullScreenMovie);
  platform.SetKey(VkLButton, true);
  UpdateFrame();
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(LayerTable[LayerMovie].state, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(RenderEnabled.load(), 1);
  EXPECT_TRUE(platform.focused);
}

TEST_F(FrameUpdate, MovieWaitsCountFramesPastTheirEnd) {
  LayerRecord& movie = LayerTable[LayerMovie];
  movie = {};
  movie.state = 0x4;
  movie.speed = static_cast<int32_t>(platform.clock + 100);
  ClickWaitCount = 2;
  UpdateFrame();
  EXPECT_EQ(ClickWaitCount, 2);  // not yet past the end time
  platform.AdvanceMs(101);
  UpdateFrame();
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(movie.state, 0x4);
  UpdateFrame();
  EXPECT_EQ(movie.state, 0);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(FrameUpdate, TheSkippableMovieWaitEndsOnEnterOrTheButton) {
  for (int key : {VkReturn, VkLButton}) {
    LayerRecord& movie = LayerTable[LayerMovie];
    movie = {};
    movie.state = 0x8;
    movie.speed = static_cast<int32_t>(platform.clock + 10000);
    ClickWaitCount = 3;
    ScriptRunning = 0;
    UpdateFrame();
    EXPECT_EQ(movie.state, 0x8) << key;
    platform.SetKey(key, true);
    UpdateFrame();
    platform.SetKey(key, false);
    EXPECT_EQ(movie.state, 0) << key;
    EXPECT_EQ(ClickWaitCount, 0) << key;
    EXPECT_EQ(ScriptRunning, 1) << key;
  }
}

}  // namespace
}  // namespace tsumugi
