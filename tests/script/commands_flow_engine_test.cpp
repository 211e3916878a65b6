// The flow and variable commands on the running engine: a generated game
// whose script branches on a flag and a counter, passes over a command,
// calls a story script and returns, and ends the program; and the same end
// with the real program.
#include <gtest/gtest.h>

#include "common/loop_flags.h"
#include "kit/game_folder.h"
#include "kit/picture.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "support/engine_harness.h"
#include "support/process.h"

namespace tsumugi::test {
namespace {

class FlowEngineTest : public EngineHarness {};

TEST_F(FlowEngineTest, BranchesCallsReturnsAndEndsTheProgram) {
  game.systemScripts = {
      "%SetFlag(5);%SetCount(2,3);\r\n"
      "%GetFlag(5);#%AddCount(2,10);%SkipScript(1);\r\n"
      "#%AddCount(2,100);\r\n"
      "%CheckCount(2,13);#%CallScript(1,7);%SetLCount(1,42);%Game_END(1);\r\n"
      "#%SetLCount(1,-1);%Game_END(1);"};
  game.storyScripts = {"%SetFlag(9);",
                       "%SetFlag(1);%CP_Start(6);%SetFlag(2);%CP_Start(7);%SetFlag(8);%CP_End();"
                       "%SetFlag(9);"};
  ASSERT_TRUE(Start().running);
  // The call returns only in the free text mode.
  GameMode = ModeTextFree;
  EXPECT_FALSE(Turns(200));  // the loop ends by itself
  EXPECT_EQ(GameCounters[2], 13);
  EXPECT_EQ(GameFlags[8], 1);
  EXPECT_EQ(GameFlags[1], 0);
  EXPECT_EQ(GameFlags[2], 0);
  EXPECT_EQ(GameFlags[9], 0);
  EXPECT_EQ(LongCounters[1], 42);
  EXPECT_FALSE(IsStoryArchiveSelected());
  EXPECT_EQ(CallFrame.InCall, 0);
  EXPECT_EQ(Stop(), kExitOk);
}

// A background fades in, the script waits for two clicks, branches on the
// flag the clicks let it set, and ends the program.
TEST_F(FlowEngineTest, ShowsAFadingBackgroundWaitsOnClicksBranchesAndEnds) {
  game.backgrounds = {kit::Picture(800, 600, kit::Bgr{40, 80, 120})};
  game.systemScripts = {
      "%SetBackGround(0,1);%MoveAll(2,0);%SetFlag(4);\r\n"
      "%GetFlag(4);#%SetCount(1,7);%Game_END(1);\r\n"
      "#%SetCount(1,-7);%Game_END(1);"};
  ASSERT_TRUE(Start().running);
  GameMode = ModeText;
  const LayerRecord& background = LayerTable[LayerBackground];
  for (int i = 0; i < 200 && !(ClickWaitCount > 0 && ScriptRunning == 0); ++i) ASSERT_TRUE(Turns(1));
  EXPECT_EQ(background.state, LayerStateShown) << "the fade ended before the wait";
  EXPECT_EQ(background.alpha, 255);
  ASSERT_EQ(ClickWaitCount, 2);
  EXPECT_TRUE(Turns(20));
  EXPECT_EQ(GameFlags[4], 0) << "the script waits without clicks";
  for (int click = 0; click < 2; ++click) {
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    EXPECT_TRUE(Turns(2));
  }
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_FALSE(Turns(50));  // Game_END ends the loop
  EXPECT_EQ(GameFlags[4], 1);
  EXPECT_EQ(GameCounters[1], 7);
  EXPECT_EQ(Stop(), kExitOk);
}

TEST_F(FlowEngineTest, GameEndWithZeroAsksAndTheScriptWaits) {
  game.systemScripts = {"%Game_END(0);%SetFlag(3);"};
  ASSERT_TRUE(Start().running);
  EXPECT_TRUE(Turns(10));
  EXPECT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);
  EXPECT_EQ(ConfirmBoxState.returnMode, ModeScriptOnly);
  EXPECT_EQ(GameFlags[3], 0);
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_EQ(Stop(), kExitOk);
}

TEST(FlowProgramTest, GameEndWithANonZeroArgumentEndsTheProgramWithExitZero) {
  TempGameFolder folder;
  kit::GameSpec game;
  game.title = kit::UniqueTitle("game-end");
  game.systemScripts = {"%SetFlag(1);%Game_END(1);"};
  ASSERT_TRUE(kit::WriteGame(game, folder.path()));
  ChildProcess child(TSUMUGI_BINARY, {}, folder.path(), DummyDriverEnv());
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.Wait(20000)) << child.stderrText();
  EXPECT_EQ(child.exitStatus(), 0) << child.stderrText();
}

}  // namespace
}  // namespace tsumugi::test
