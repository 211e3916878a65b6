// The flow and variable commands on the running engine: a generated game
// whose script branches on a flag and a counter, passes over a command,
// calls a story script and returns, and ends the program; and the same end
// with the real program.
#include <gtest/gtest.h>

#include "common/game_state.h"
#include "kit/game_folder.h"
#include "script/game_variables.h"
#include "script/scenario_archive.h"
#include "script/script_position.h"
#include "support/engine_harness.h"
#include "support/process.h"
#include "system/confirm_box.h"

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
