// The script step of the frame tick on a started engine: one command per
// tick, the skip loop and its results, the Ctrl rules, the screens that
// freeze the script, and the 33 ms period.
#include "shell/frame_tick.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/movies.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi {
namespace {

// The first system script: four flag commands, a stop (a marker) and a
// fifth flag behind it.
constexpr char kFlagScript[] =
    "%SetFlag(1);%SetFlag(2);%SetFlag(3);%EndSkip();%SetFlag(4);";

class FrameTickTest : public test::EngineHarness {
 protected:
  void StartWith(const std::string& script) {
    game.systemScripts = {script};
    ASSERT_TRUE(Start().running);
    Rewind();
  }
  // Back to the first command with no flag set.
  void Rewind() {
    SelectScriptArchive(0);
    ASSERT_TRUE(JumpToScript(0));
    for (uint8_t& flag : GameFlags) flag = 0;
    HoldControl(false);
    // The state the script step sees in the story: a text mode, the first
    // message unread, nothing waiting.
    GameMode = ModeText;
    ScriptRunning = 1;
    SkipMode = 0;
    ClickWaitCount = 0;
    CurrentScriptNumber = 0;
    MessageIndex = 0;
    SetReadTextAt(0, 0, 0);
    UserSettings.SkipReadTextOnly = 0;
  }
  static int FlagsSet() {
    int n = 0;
    for (int f = 1; f <= 4; ++f) n += GameFlags[f];
    return n;
  }
  void HoldControl(bool down) { platform.SetKey(VkControl, down); }
};

struct FreezeCase {
  const char* name;
  int32_t mode;
  uint8_t running;
  uint8_t skip;
  bool control;
};

TEST_F(FrameTickTest, OptionsConfirmationAndWaitsFreezeTheScript) {
  StartWith(kFlagScript);
  const FreezeCase cases[] = {
      {"options", ModeOptions, 1, 0, false},
      {"options while skipping", ModeOptions, 1, 1, false},
      {"confirmation box", ModeConfirm, 1, 0, false},
      {"confirmation box with Ctrl", ModeConfirm, 1, 0, true},
      {"script waits", ModeText, 0, 0, false},
      {"script waits while skipping", ModeText, 0, 1, false},
      {"script waits in a menu", ModeMenu, 0, 0, false},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameMode = c.mode;
    ScriptRunning = c.running;
    SkipMode = c.skip;
    HoldControl(c.control);
    const size_t pointer = ScriptPointer;
    const int32_t counter = CommandCounter;
    EXPECT_TRUE(RunScriptFrame());
    EXPECT_TRUE(RunFrameTick());
    EXPECT_EQ(ScriptPointer, pointer);
    EXPECT_EQ(CommandCounter, counter);
    EXPECT_EQ(FlagsSet(), 0);
  }
}

struct SingleStepCase {
  const char* name;
  int32_t mode;
  uint8_t skip;
  bool control;
};

TEST_F(FrameTickTest, OneCommandPerTickOutsideTheSkipLoop) {
  StartWith(kFlagScript);
  const SingleStepCase cases[] = {
      {"text mode", ModeText, 0, false},
      {"free text mode", ModeTextFree, 0, false},
      {"script-only mode", ModeScriptOnly, 0, false},
      {"skipping in a menu", ModeMenu, 1, false},
      {"Ctrl in a menu", ModeMenu, 0, true},
      {"Ctrl and skipping in the wait mode", ModeWaitClick, 1, true},
  };
  for (const SingleStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rewind();
    GameMode = c.mode;
    SkipMode = c.skip;
    HoldControl(c.control);
    RunFrameTick();
    EXPECT_EQ(FlagsSet(), 1);
    RunFrameTick();
    EXPECT_EQ(FlagsSet(), 2);
    EXPECT_EQ(SkipMode, c.skip);
  }
}

TEST_F(FrameTickTest, TheSkipLoopRunsUpToTheNextCommandThatStops) {
  StartWith(kFlagScript);
  for (int32_t mode : {ModeText, ModeTextFree}) {
    SCOPED_TRACE(mode);
    Rewind();
    GameMode = mode;
    SkipMode = 1;
    CommandCounter = 0;
    RunScriptFrame();
    // Three StepContinue commands and the marker that stops.
    EXPECT_EQ(FlagsSet(), 3);
    EXPECT_EQ(CommandCounter, 4);
    EXPECT_EQ(SkipMode, 1);
    RunScriptFrame();
    EXPECT_EQ(FlagsSet(), 4);
  }
}

TEST_F(FrameTickTest, AClickWaitOnAnUnreadMessageEndsTheSkip) {
  StartWith("%SetFlag(1);%MoveAll(1);%SetFlag(2);");
  UserSettings.SkipReadTextOnly = 1;
  SkipMode = 1;
  RunScriptFrame();
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(SkipMode, 0);  // StepEndSkip
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(GameFlags[2], 0);  // the rest waits for the next tick
}

TEST_F(FrameTickTest, AClickWaitOnAReadMessageIsAnsweredAndEndsTheLoop) {
  StartWith("%SetFlag(1);%MoveAll(1);%SetFlag(2);");
  UserSettings.SkipReadTextOnly = 1;
  SetReadTextAt(0, 0, 1);
  SkipMode = 1;
  RunScriptFrame();
  EXPECT_EQ(GameFlags[1], 1);
  // StepClick: the synthetic click, and nothing more this tick.
  EXPECT_EQ(SkipMode, 1);
  EXPECT_EQ(GameFlags[2], 0);
}

// A command of the skip loop that leaves the script waiting has the running
// transition finished at once. Here LoadSysScript leaves the text mode, so
// that the MoveAll after it stops the loop with the script waiting.
TEST_F(FrameTickTest, TheSkipLoopFinishesTheTransitionOfAStoppedScript) {
  game.systemScripts = {"%LoadSysScript(1);", "%MoveAll(1);%SetFlag(1);"};
  ASSERT_TRUE(Start().running);
  for (uint8_t skip : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(skip));
    Rewind();
    SkipMode = skip;
    LayerRecord& window = LayerTable[LayerMessageWindow];
    window = {};
    window.state = LayerStateFadeIn;
    window.speed = StandardFadeSpeeds[0];
    TransitionStart = platform.clock;
    WaitLayer = LayerMessageWindow;
    RunScriptFrame();
    if (skip == 0) RunScriptFrame();  // one command per tick
    EXPECT_EQ(GameMode, ModeLoading);
    EXPECT_EQ(ClickWaitCount, 1);
    EXPECT_EQ(window.state, skip != 0 ? LayerStateShown : LayerStateFadeIn);
    EXPECT_EQ(WaitLayer, skip != 0 ? 0 : LayerMessageWindow);
    EXPECT_EQ(GameFlags[1], 0);
  }
}

TEST_F(FrameTickTest, CtrlStopsAtAnUnreadMessageWithAClickPending) {
  StartWith(kFlagScript);
  UserSettings.SkipReadTextOnly = 1;
  HoldControl(true);
  ClickWaitCount = 2;
  RunScriptFrame();
  EXPECT_EQ(FlagsSet(), 0);
  // Without a pending click the Ctrl skip loop runs.
  ClickWaitCount = 0;
  RunScriptFrame();
  EXPECT_EQ(FlagsSet(), 3);
  // A read message does not stop it either.
  SetReadTextAt(0, 0, 1);
  ClickWaitCount = 2;
  RunScriptFrame();
  EXPECT_EQ(FlagsSet(), 4);
}

struct CtrlCase {
  const char* name;
  int32_t mode;
  bool read;
  uint8_t skipReadTextOnly;
  int flagsAfterTick;   // commands the tick ran
  uint8_t skipAfter;    // the fast-forward turns the skip toggle off
};

// Ctrl held in a text mode with the script running: the fast-forward (which
// passes over the marker and runs to the end of the buffer) unless ModeText
// meets an unread message while only read text may be skipped; then the skip
// loop runs instead, up to the marker.
TEST_F(FrameTickTest, CtrlInATextModeFollowsTheReadTextRule) {
  StartWith(kFlagScript);
  const CtrlCase cases[] = {
      {"text mode, read", ModeText, true, 1, 4, 0},
      {"text mode, unread, skip all", ModeText, false, 0, 4, 0},
      {"text mode, unread, read only", ModeText, false, 1, 3, 1},
      {"free text mode, unread, read only", ModeTextFree, false, 1, 4, 0},
  };
  for (const CtrlCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rewind();
    GameMode = c.mode;
    SetReadTextAt(0, 0, c.read ? 1 : 0);
    UserSettings.SkipReadTextOnly = c.skipReadTextOnly;
    SkipMode = 1;
    HoldControl(true);
    RunFrameTick();
    EXPECT_EQ(FlagsSet(), c.flagsAfterTick);
    EXPECT_EQ(SkipMode, c.skipAfter);
  }
}

// A held Ctrl answers a click wait with the synthetic click, one per tick,
// except on an unread message in mode 0 when only read text is skipped.
TEST_F(FrameTickTest, CtrlAnswersTheClickWaitUnlessTheTextIsUnreadAndOnlyReadTextSkips) {
  // Story text: the keyboard poll's Ctrl holds back at unread text there too.
  game.storyScripts = {"%SetFlag(1);%MoveAll(1);%SetFlag(2);"};
  StartWith("%SetFlag(1);%MoveAll(1);%SetFlag(2);");
  struct Case {
    bool read;
    uint8_t readOnly;
    bool answered;
  };
  for (const Case& c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 1, true}, Case{false, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "read " << c.read << " read only " << int(c.readOnly));
    Rewind();
    SelectScriptArchive(1);
    ASSERT_TRUE(JumpToScript(0));
    RunFrameTick();
    RunFrameTick();
    ASSERT_EQ(ScriptRunning, 0);
    ASSERT_EQ(ClickWaitCount, 1);
    SetReadTextAt(0, 0, c.read ? 1 : 0);
    SetReadTextAt(0, 1, c.read ? 1 : 0);  // the text after the answered one
    UserSettings.SkipReadTextOnly = c.readOnly;
    HoldControl(true);
    const size_t pointer = ScriptPointer;
    RunFrameTick();
    // Once the frame's input has answered the wait, the fast-forward runs on
    // in the same tick; an unanswered wait runs nothing.
    EXPECT_EQ(GameFlags[2], c.answered ? 1 : 0);
    if (!c.answered) {
      EXPECT_EQ(ScriptPointer, pointer);
    }
    EXPECT_EQ(ClickWaitCount, c.answered ? 0 : 1);
    EXPECT_EQ(ScriptRunning, c.answered ? 1 : 0);
  }
}

TEST_F(FrameTickTest, ASkipLoopThatNeverStopsEndsWithTheTick) {
  // The second label jumps back to just after the first, which is itself,
  // and continues, forever.
  StartWith("%SetScriptPos(1);%SetScriptPos(1);%SetFlag(1);");
  SkipMode = 1;
  EXPECT_TRUE(RunScriptFrame());
  EXPECT_EQ(GameFlags[1], 0);
  EXPECT_EQ(SkipMode, 1);
}

TEST_F(FrameTickTest, TheTempMovieTimerCountsBeforeTheCommand) {
  StartWith(kFlagScript);
  TempMovieState = {};
  TempMovieState.active = 1;
  TempMovieState.waitLength = 2;
  LayerTable[LayerBackground].state = LayerStateMovieWait;
  RunScriptFrame();
  EXPECT_EQ(TempMovieState.waitCounter, 1);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(FlagsSet(), 1);
  // The wait ends on its second count and pauses the script, though the
  // command of that step still runs.
  RunScriptFrame();
  EXPECT_EQ(TempMovieState.active, 0);
  EXPECT_EQ(ScriptRunning, 0);
  EXPECT_EQ(FlagsSet(), 2);
  // Without a movie background nothing is counted.
  Rewind();
  TempMovieState = {};
  TempMovieState.active = 1;
  TempMovieState.waitLength = 1;
  LayerTable[LayerBackground].state = LayerStateShown;
  RunScriptFrame();
  EXPECT_EQ(TempMovieState.waitCounter, 0);
  EXPECT_EQ(TempMovieState.active, 1);
}

TEST_F(FrameTickTest, TheTickSleepsTo33MillisecondsFromItsStart) {
  StartWith(kFlagScript);
  for (uint32_t start : {platform.clock, 0xfffffff0u}) {
    platform.clock = start;
    RunFrameTick();
    EXPECT_EQ(platform.clock - start, 33u) << start;
  }
}

}  // namespace
}  // namespace tsumugi
