// Reset and Release, ReadScript running the commands that follow it, and
// Game_END ending the program or asking first.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <thread>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "script/commands_flow.h"
#include "script/interpreter.h"
#include "script_archive_fixture.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

// Calls the reset, release and quit commands directly with hand-built arguments, and drives
// ReadScript through the interpreter with short scripts. Both routes are judged by the shared
// globals they leave behind: flags, counters, mode, script position and quit state. A test
// therefore puts the globals it reads into a known state before it acts. Where a command might
// keep RenderLock, a second thread tries to take it afterwards. The quit cases come from a table
// in which each row gives the state before and after.
ScriptCommandArgs Args(int32_t a = 0) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = a;
  return args;
}

// The try has to come from another thread: on the owning thread, try_lock is undefined for a plain
// mutex and succeeds for a recursive one, so a lock left held could go unseen. The join also
// orders the write to the plain bool before it is read.
bool LockIsFree() {
  bool free = false;
  std::thread other([&] {
    free = RenderLock.try_lock();
    if (free) RenderLock.unlock();
  });
  other.join();
  return free;
}

// Every value starts different from what Reset should leave, so a command that did nothing would
// fail. The long counter has a nonzero value for the opposite reason: -7 has to survive.
TEST_F(ScriptArchiveTest, ResetClearsTheGameVariablesButNotTheLongCounters) {
  GameFlags[3] = 1;
  GameCounters[4] = 9;
  LongCounters[2] = -7;
  GameMode = ModeText;
  ScriptRunning = 0;
  EXPECT_EQ(CommandReset(Args()), StepContinue);
  EXPECT_EQ(GameFlags[3], 0);
  EXPECT_EQ(GameCounters[4], 0);
  EXPECT_EQ(LongCounters[2], -7);
  EXPECT_EQ(GameMode, ModeScriptOnly);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_TRUE(LockIsFree());
}

// Same starting flag and counter as in the Reset test, with the opposite outcome: Release changes
// the mode but leaves both values standing.
TEST_F(ScriptArchiveTest, ReleaseKeepsTheGameVariables) {
  GameFlags[3] = 1;
  GameCounters[4] = 9;
  GameMode = ModeText;
  EXPECT_EQ(CommandRelease(Args()), StepContinue);
  EXPECT_EQ(GameFlags[3], 1);
  EXPECT_EQ(GameCounters[4], 9);
  EXPECT_EQ(GameMode, ModeScriptOnly);
}

// Gives the tests a script that is about to run its first command. The value returned is the
// result of that first command, here ReadScript, and not of the commands it runs in turn.
class ReadScriptTest : public ScriptArchiveTest {
 protected:
  // Runs the first command of system script 0 through the interpreter.
  StepResult RunFirst(const std::vector<std::string>& system) {
    Load(system, {"x"});
    EXPECT_TRUE(JumpToScript(0));
    CurrentScriptNumber = 0;
    // Starting from zero lets a test read the counter as the number of commands run, ReadScript
    // included.
    CommandCounter = 0;
    GameMode = ModeScriptOnly;
    ScriptRunning = 1;
    return ExecuteScriptCommand();
  }
};

TEST_F(ReadScriptTest, RunsTheNextCommandsAndLetsTheScriptRunOn) {
  EXPECT_EQ(RunFirst({"%ReadScript(3);%SetFlag(1);%MoveAll(1);%SetFlag(2);%SetFlag(3);"}), StepStop);
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 1);
  EXPECT_EQ(GameFlags[3], 0);
  // MoveAll started a click wait; ReadScript lets the script go on anyway.
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(ScriptRunning, 1);
  // ReadScript itself, SetFlag(1), MoveAll(1) and SetFlag(2) make four. The position is left just
  // behind the last of them, before its semicolon.
  EXPECT_EQ(CommandCounter, 4);
  EXPECT_EQ(Rest().substr(0, 13), ";%SetFlag(3);");
  EXPECT_TRUE(LockIsFree());
}

TEST_F(ReadScriptTest, ACountBelowOneRunsNothing) {
  for (const char* script : {"%ReadScript(0);%SetFlag(1);", "%ReadScript(-4);%SetFlag(1);"}) {
    ScriptRunning = 0;
    EXPECT_EQ(RunFirst({script}), StepStop);
    EXPECT_EQ(GameFlags[1], 0) << script;
    EXPECT_EQ(ScriptRunning, 1) << script;
    // Only ReadScript was counted, so the SetFlag behind it is still to come.
    EXPECT_EQ(CommandCounter, 1) << script;
  }
}

// The inner ReadScript with its two SetFlags counts as one command of the outer one. The outer
// count of 2 is therefore used up by the inner ReadScript and SetFlag(3), and SetFlag(4) is left
// over.
TEST_F(ReadScriptTest, NestedReadScriptsRunTheirOwnCommands) {
  RunFirst({"%ReadScript(2);%ReadScript(2);%SetFlag(1);%SetFlag(2);%SetFlag(3);%SetFlag(4);"});
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 1);
  EXPECT_EQ(GameFlags[3], 1);
  EXPECT_EQ(GameFlags[4], 0);
}

// The count is far larger than the script, so the end of the archive is what stops the run, with
// the pointer exactly at its size.
TEST_F(ReadScriptTest, StopsAtTheEndOfTheArchive) {
  EXPECT_EQ(RunFirst({"%ReadScript(2000000000);%AddLCount(0,1);"}), StepStop);
  EXPECT_EQ(LongCounters[0], 1);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

TEST_F(ReadScriptTest, ALoopInsideItEndsWithItsBudget) {
  LongCounters[0] = 0;
  RunFirst({"%ReadScript(2000000000);%LoadScript(1);", "%AddLCount(0,1);%LoadScript(1);"});
  // The jump into the loop takes one command of the budget; the rest begin
  // and end with AddLCount.
  EXPECT_EQ(LongCounters[0], kReadScriptCommandBudget / 2);
  EXPECT_EQ(ScriptRunning, 1);
}

// Each pass starts another ReadScript that asks for two billion commands. If every level had a
// budget of its own, the counter could pass a single budget, which the upper bound rules out.
TEST_F(ReadScriptTest, NestedLoopsShareTheBudget) {
  LongCounters[0] = 0;
  RunFirst({"%ReadScript(2000000000);%LoadScript(1);",
            "%AddLCount(0,1);%ReadScript(2000000000);%LoadScript(1);"});
  EXPECT_GT(LongCounters[0], 0);
  EXPECT_LE(LongCounters[0], kReadScriptCommandBudget);
}

TEST_F(ReadScriptTest, AJumpOntoItselfEndsAtOnce) {
  // The same command over and over changes nothing more.
  RunFirst({"%ReadScript(2000000000);%LoadScript(1);", "%LoadScript(1);"});
  EXPECT_EQ(CurrentScriptNumber, 1);
  EXPECT_EQ(CommandCounter, 0);
  EXPECT_EQ(Rest().substr(0, 15), "%LoadScript(1);");
}

// One row of the quit table. A kindAfter of 0 means that no box was opened, and then the box's
// other fields are not checked.
struct GameEndCase {
  const char* name;
  int32_t quitBefore;
  int32_t argument;
  int32_t mode;
  bool minimized;
  int32_t quitAfter;
  int32_t modeAfter;
  int32_t kindAfter;
};
// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes when
// a case fails.
void PrintTo(const GameEndCase& c, std::ostream* os) { *os << c.name; }

class GameEndTest : public ScriptArchiveTest, public ::testing::WithParamInterface<GameEndCase> {};

TEST_P(GameEndTest, QuitsOrAsks) {
  const GameEndCase& c = GetParam();
  QuitFlag = c.quitBefore;
  GameMode = c.mode;
  platform.minimized = c.minimized;
  // Cleared so that a kind of 0 afterwards shows that the command wrote no question.
  ConfirmBoxState = {};
  EXPECT_EQ(CommandGame_END(Args(c.argument)), StepContinue);
  EXPECT_EQ(QuitFlag.load(), c.quitAfter);
  EXPECT_EQ(GameMode, c.modeAfter);
  EXPECT_EQ(ConfirmBoxState.kind, c.kindAfter);
  if (c.kindAfter != 0) {
    EXPECT_EQ(ConfirmBoxState.value, 0);
    // The box has to remember the mode it interrupted, since GameMode itself now says ModeConfirm.
    EXPECT_EQ(ConfirmBoxState.returnMode, c.mode);
  }
  EXPECT_TRUE(LockIsFree());
}

// Rows differ from a neighbour in little, so a failure points at one condition: AlreadyQuitting is
// ZeroAsksFirst with the quit flag already set. The names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameEndTest,
    ::testing::Values(
        GameEndCase{"NonZeroQuitsAtOnce", 0, 1, ModeText, false, 1, ModeText, 0},
        GameEndCase{"NegativeQuitsAtOnce", 0, INT_MIN, ModeMenu, false, 1, ModeMenu, 0},
        GameEndCase{"NonZeroQuitsEvenMinimised", 0, 1, ModeText, true, 1, ModeText, 0},
        GameEndCase{"ZeroAsksFirst", 0, 0, ModeMenu, false, 0, ModeConfirm, ConfirmQuitGame},
        GameEndCase{"ZeroWithTheBoxOpenDoesNothing", 0, 0, ModeConfirm, false, 0, ModeConfirm, 0},
        GameEndCase{"ZeroWhileMinimisedDoesNothing", 0, 0, ModeText, true, 0, ModeText, 0},
        GameEndCase{"ZeroDuringAFullScreenMovieIsDropped", 0, 0, ModeFullScreenMovie, false, 0,
                    ModeFullScreenMovie, 0},
        GameEndCase{"AlreadyQuittingDoesNothing", 1, 0, ModeMenu, false, 1, ModeMenu, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi
