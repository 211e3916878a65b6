// The temp movie's frame-counted timers that the script step counts.
#include <gtest/gtest.h>

#include "media/temp_movie_timers.h"
#include "script/script_archive_fixture.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

// Steps TickTempMovieState by hand and checks how its frame counts end a loop or a wait. The state
// of the background layer selects which of the two is counted, so each test sets it before the
// first step. SetUp leaves a cleared but active movie and a running script.
class TempMovieTimers : public test::ScriptArchiveTest {
 protected:
  void SetUp() override {
    LoadStory({"%MovieScript_SetWait(1);%X();%Y();"});
    TempMovieState = {};
    TempMovieState.active = 1;
    ScriptRunning = 1;
  }
};

TEST_F(TempMovieTimers, TheLoopJumpsBackUntilItsLimit) {
  LayerTable[LayerBackground].state = LayerStateMovieLoop;
  TempMovieState.framesPerLoop = 30;
  TempMovieState.loopLimit = 2;
  TempMovieState.jumpBack = {1, StoryScriptStart(0) + 5};
  const size_t elsewhere = StoryScriptStart(0) + 30;
  for (int step = 1; step <= 61; ++step) {
    SCOPED_TRACE(step);
    // Moved away before each step, so finding the target afterwards means this step jumped. The
    // count passes 30 at step 31 and restarts at 1; step 61 passes it again, reaches the limit of
    // 2 and ends the movie without a jump.
    SetScriptPointer(elsewhere);
    EXPECT_TRUE(TickTempMovieState());
    const bool jumped = ScriptPointer == StoryScriptStart(0) + 5;
    EXPECT_EQ(jumped, step == 31);
    EXPECT_EQ(TempMovieState.active, step == 61 ? 0 : 1);
  }
  EXPECT_EQ(TempMovieState.loopCounter, 2);
  EXPECT_EQ(TempMovieState.frameInLoop, 1);
  EXPECT_EQ(ScriptRunning, 1);
}

TEST_F(TempMovieTimers, AnEndlessLoopAlwaysJumpsBack) {
  LayerTable[LayerBackground].state = LayerStateMovieLoop;
  // loopLimit stays 0 from SetUp, which means no limit.
  TempMovieState.framesPerLoop = 1;
  TempMovieState.jumpBack = {1, StoryScriptStart(0)};
  for (int step = 1; step <= 10; ++step) {
    SetScriptPointer(StoryScriptStart(0) + 12);
    TickTempMovieState();
    // The frame counted after a loop's end is 1, so from the second step
    // on every step passes the one frame of the loop.
    EXPECT_EQ(ScriptPointer == StoryScriptStart(0), step >= 2) << step;
  }
  EXPECT_EQ(TempMovieState.active, 1);
}

TEST_F(TempMovieTimers, TheWaitEndsAtItsLengthAndPausesTheScript) {
  LayerTable[LayerBackground].state = LayerStateMovieWait;
  // A wait ends when its count reaches the length, here on the first step, whereas a loop's length
  // has to be passed.
  TempMovieState.waitLength = 1;
  const size_t pointer = ScriptPointer;
  TickTempMovieState();
  EXPECT_EQ(TempMovieState.waitCounter, 1);
  EXPECT_EQ(TempMovieState.active, 0);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(ScriptPointer, pointer);
}

}  // namespace
}  // namespace tsumugi
