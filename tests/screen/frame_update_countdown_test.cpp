// The countdown of a timed button choice (composed frames) and its time-out.
#include <gtest/gtest.h>

#include <cstdint>

#include "screen/timed_visuals.h"
#include "script/script_archive_fixture.h"
#include "shell/frame_update.h"
#include "state/choices.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/menus.h"
#include "state/messages.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

// The tests use two functions: StepChoiceCountdown counts composed frames and starts the
// slide-out, while UpdateTimedVisuals follows the count and handles the time-out. The kind of the
// countdown object passes from one to the other: counting, ran out, time-out handled, slide-out.
class Countdown : public test::ScriptArchiveTest {
 protected:
  // A reference into the global table, so a test that writes to it changes what the functions
  // under test read.
  MenuObjectRecord& countdown = MenuObject[kCountdownObject];

  // A timed choice of `options` options in its choice mode, the script
  // standing after the command.
  void Choice(int32_t mode, int32_t presentation, int32_t framesPerCount = 3) {
    LoadStory({"%SetSelectTM(2,3,a,b,c);#one#two#three#four#after"});
    SkipPastChar(';', 1);
    GameMode = mode;
    SavedGameMode = ModeText;
    LayerTable[LayerSelection] = {};
    // The selection layer's alpha holds the kind of presentation here, not an opacity.
    LayerTable[LayerSelection].alpha = presentation;
    // A value that neither branch would store, so a later 0 or 1 proves that it was written.
    LayerTable[LayerSelection].imageId = 7;
    countdown = {0, 400, 800, 32, 0, 340, 0, 30, CountdownCounting, 255, 0, framesPerCount};
    MenuObject[kCountdownTimeoutObject] = countdown;
    // The time-out picture has the countdown's geometry but stays off until the time-out turns it
    // on.
    MenuObject[kCountdownTimeoutObject].kind = 0;
    SetLastCountdownTick(30);
  }
};

TEST_F(Countdown, TheCountFallsOncePerFramesPerCountAndRunsOutPastZero) {
  Choice(ModeChoice2, 1);
  for (int frame = 1; frame <= 3; ++frame) EXPECT_EQ(StepChoiceCountdown(), 1);
  EXPECT_EQ(countdown.aux1, 29);
  EXPECT_EQ(countdown.aux0, 0);
  int frames = 3;
  while (countdown.kind == CountdownCounting && frames < 1000) {
    StepChoiceCountdown();
    ++frames;
  }
  // The count goes from 30 to -1, which is 31 steps of 3 frames, or 93. Zero therefore stays up
  // for its three frames as well. The limit of 1000 ends the loop if the count never runs out.
  EXPECT_EQ(frames, 31 * 3);
  EXPECT_EQ(countdown.aux1, -1);
  EXPECT_EQ(countdown.kind, CountdownRanOut);
}

TEST_F(Countdown, OnlyTheTwoAndThreeOptionModesCount) {
  for (int32_t mode : {ModeChoice4, ModeChoice4Free, ModeText, ModeTelop}) {
    Choice(mode, 1);
    // Choice resets aux0 to 0, so one step shows whether the mode counts at all.
    StepChoiceCountdown();
    EXPECT_EQ(countdown.aux0, 0) << mode;
  }
  for (int32_t mode : {ModeChoice2, ModeChoice3, ModeChoice2Free, ModeChoice3Free}) {
    Choice(mode, 1);
    StepChoiceCountdown();
    EXPECT_EQ(countdown.aux0, 1) << mode;
  }
}

TEST_F(Countdown, NoFramesPerCountStillCountsDown) {
  // With 0 frames per count each frame lowers the count by one: two steps lead from 30 to 28.
  Choice(ModeChoice2, 1, 0);
  StepChoiceCountdown();
  StepChoiceCountdown();
  EXPECT_EQ(countdown.aux1, 28);
}

TEST_F(Countdown, TheTickFollowsTheShownCount) {
  Choice(ModeChoice3, 1);
  UpdateTimedVisuals();
  EXPECT_EQ(LastCountdownTick, 30);
  for (int frame = 0; frame < 3; ++frame) StepChoiceCountdown();
  UpdateTimedVisuals();
  EXPECT_EQ(LastCountdownTick, 29);
  // Outside the countdown modes the tick stays where it was.
  for (int frame = 0; frame < 3; ++frame) StepChoiceCountdown();
  // The count has already reached 28 by now, so a tick that still followed it would show.
  GameMode = ModeHistoryView;
  UpdateTimedVisuals();
  EXPECT_EQ(LastCountdownTick, 29);
}

struct TimeoutCase {
  int32_t mode;
  int32_t branch;
  const char* rest;
};

// The unrolled presentation slides the buttons out into the branch after
// the last option.
TEST_F(Countdown, TheTimeOutEntersTheBranchAfterTheLastOption) {
  // The branch is the number of options plus one: two options give branch 3, which is the text
  // after the third mark, and three give branch 4.
  const TimeoutCase cases[] = {{ModeChoice2, 3, "three#four#after"},
                               {ModeChoice3Free, 4, "four#after"}};
  for (const TimeoutCase& c : cases) {
    // Presentation 2 is the one that enters the branch by itself.
    Choice(c.mode, 2);
    countdown.kind = CountdownRanOut;
    // A speaker of 6 waiting to be stored. The time-out has to write it over the 2 in record 1 and
    // clear the flag.
    PendingHistoryName = {6, 1};
    MessageHistory.records[1].speaker = 2;
    SetHistoryPosition(5);
    UpdateTimedVisuals();
    EXPECT_EQ(countdown.extra, c.branch) << c.mode;
    EXPECT_EQ(countdown.kind, CountdownTimeoutHandled) << c.mode;
    EXPECT_EQ(countdown.aux0, 0) << c.mode;
    EXPECT_EQ(MenuObject[kCountdownTimeoutObject].kind, MenuObjectPicture) << c.mode;
    EXPECT_EQ(HistoryPosition, 0) << c.mode;
    EXPECT_EQ(MessageHistory.records[1].speaker, 6) << c.mode;
    EXPECT_EQ(PendingHistoryName.set, 0) << c.mode;
    EXPECT_EQ(GameMode, ModeTelop) << c.mode;
    EXPECT_EQ(SavedGameMode, c.mode) << c.mode;
    EXPECT_EQ(LayerTable[LayerSelection].imageId, c.branch - 3) << c.mode;
    EXPECT_EQ(Rest(), c.rest) << c.mode;
  }
}

TEST_F(Countdown, OtherPresentationsKeepTheChoiceOpen) {
  // Any time-out is marked as handled and shows its picture, but with presentation 3 the mode and
  // the script position stay as they were.
  Choice(ModeChoice2, 3);
  countdown.kind = CountdownRanOut;
  const size_t before = ScriptPointer;
  UpdateTimedVisuals();
  EXPECT_EQ(countdown.extra, 3);
  EXPECT_EQ(countdown.kind, CountdownTimeoutHandled);
  EXPECT_EQ(MenuObject[kCountdownTimeoutObject].kind, MenuObjectPicture);
  EXPECT_EQ(GameMode, ModeChoice2);
  EXPECT_EQ(ScriptPointer, before);
  // Without the telop mode the slide-out never starts.
  for (int frame = 0; frame < 40; ++frame) StepChoiceCountdown();
  EXPECT_EQ(countdown.kind, CountdownTimeoutHandled);
}

TEST_F(Countdown, ThirtyFramesAfterTheTimeOutTheButtonsSlideOut) {
  Choice(ModeChoice2, 2);
  countdown.kind = CountdownRanOut;
  LayerTable[LayerClickIcon].state = LayerStateShown;
  LayerRecord& strip = LayerTable[16];
  strip.state = LayerStateShown;
  strip.imageId = 1;
  UpdateTimedVisuals();
  // Runs 29 steps, one short of the limit, so that the single step after it is the 30th and starts
  // the slide-out.
  for (int frame = 1; frame < 30; ++frame) StepChoiceCountdown();
  EXPECT_EQ(countdown.kind, CountdownTimeoutHandled);
  EXPECT_EQ(WaitLayer, 0);
  StepChoiceCountdown();
  EXPECT_EQ(countdown.kind, CountdownSlideOut);
  const LayerRecord& selection = LayerTable[LayerSelection];
  EXPECT_EQ(selection.state, LayerStateChoicePresentation);
  EXPECT_EQ(selection.alpha, 5);
  EXPECT_EQ(selection.speed, 0);
  EXPECT_EQ(WaitLayer, LayerSelection);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(MenuObject[0].kind, MenuObjectSliding);
  EXPECT_EQ(strip.srcX, 28);
}

}  // namespace
}  // namespace tsumugi
