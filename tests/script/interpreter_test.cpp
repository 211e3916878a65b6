// One interpreter call: the idle screens, the dispatch by exact name, the
// text between commands, the branch marks and the end of the buffer.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "script/command_table.h"
#include "script/scenario_archive.h"
#include "script/script_archive_fixture.h"
#include "state/game_mode.h"
#include "state/script_position.h"
#include "state/variables.h"



namespace tsumugi {
namespace {

class InterpreterTest : public test::ScriptArchiveTest {
 protected:
  void SetUp() override { GameMode = ModeText; }
  // Offset of the first `what` at or after script 0 of the story archive.
  size_t StoryOffset(const std::string& what) const {
    return StoryScriptStart(0) + storyScripts[0].find(what);
  }
};

TEST_F(InterpreterTest, IdleOnTheOptionsSaveAndLoadScreens) {
  for (int32_t mode : {ModeOptions, ModeSaveScreen, ModeLoadScreen}) {
    LoadStory({"%SetFlag(4);"});
    CommandCounter = 7;
    const size_t before = ScriptPointer;
    GameMode = mode;
    EXPECT_EQ(ExecuteScriptCommand(), StepContinue) << mode;
    EXPECT_EQ(ScriptPointer, before) << mode;
    EXPECT_EQ(CommandCounter, 7) << mode;
    EXPECT_EQ(GameFlags[4], 0) << mode;
  }
  // The confirmation box does not idle the interpreter (the frame tick
  // keeps it from being called).
  LoadStory({"%SetFlag(4);"});
  GameMode = ModeConfirm;
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  EXPECT_EQ(GameFlags[4], 1);
}

struct NameCase {
  const char* script;
  StepResult result;
  bool flagSet;  // GameFlags[5] afterwards
};

TEST_F(InterpreterTest, NamesAreComparedWholeAndCaseSensitively) {
  const NameCase cases[] = {
      {"%SetFlag(5);", StepContinue, true},
      {"%setflag(5);", StepStop, false},
      {"%SETFLAG(5);", StepStop, false},
      {"%SetFlag (5);", StepStop, false},
      {"%\r\nSetFlag(5);", StepStop, false},
      {"%SetFla(5);", StepStop, false},
      {"%EndSkip();", StepStop, false},
      {"%CP_Start(5);", StepStop, false},
      {"%MovieScript_EndPlay();", StepStop, false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.script);
    GameFlags[5] = 0;
    LoadStory({c.script});
    CommandCounter = 0;
    EXPECT_EQ(ExecuteScriptCommand(), c.result);
    // Counted and read up to its ';' whether or not the name is known.
    EXPECT_EQ(CommandCounter, 1);
    EXPECT_EQ(ScriptPointer, StoryScriptStart(0) + std::string(c.script).size() - 1);
    EXPECT_EQ(GameFlags[5] == 1, c.flagSet);
  }
}

TEST_F(InterpreterTest, ACommandWithoutItsFamilyIsReadCountedAndStops) {
  for (const ScriptCommandEntry& entry : ScriptCommandTable()) {
    if (entry.handler != nullptr) continue;
    // Built by appends: "%" + std::string(...) trips a false -Wrestrict in GCC 12 at -O3.
    const std::string script = std::string("%").append(entry.name).append("(1,\"a;b\");%SetFlag(5);");
    SCOPED_TRACE(script);
    LoadStory({script});
    CommandCounter = 0;
    EXPECT_EQ(ExecuteScriptCommand(), StepStop);
    EXPECT_EQ(CommandCounter, 1);
    EXPECT_EQ(ScriptPointer, StoryOffset(";%SetFlag"));
  }
}

TEST_F(InterpreterTest, TextBetweenCommandsIsNotRead) {
  LoadStory({"%SetFlag(1);text with a # and (parens); \r\n# more\n%SetFlag(2);"});
  CommandCounter = 0;
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  EXPECT_EQ(ScriptPointer, StoryOffset(";"));
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 1);
  EXPECT_EQ(CommandCounter, 2);
}

TEST_F(InterpreterTest, BranchesBeginAfterTheirMarkWhereverItStands) {
  // Branch 2 begins after the '#' inside the quoted string of the unknown
  // command: every '#' counts.
  const std::string script =
      "%CheckFlag(1);%Note(\"#\");%SetFlag(7);#%SetFlag(8);";
  for (bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    LoadStory({script});
    GameFlags[1] = flag ? 1 : 0;
    GameFlags[7] = GameFlags[8] = 0;
    EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
    for (int k = 0; k < 4; ++k) ExecuteScriptCommand();
    // Branch 1 begins inside the string and runs on into branch 2.
    EXPECT_EQ(GameFlags[7], flag ? 1 : 0);
    EXPECT_EQ(GameFlags[8], 1);
  }
}

TEST_F(InterpreterTest, EnterBranchCountsMarksAndStopsAtTheEnd) {
  LoadStory({"%A();x#y#z"});
  ExecuteScriptCommand();
  const size_t onSemicolon = ScriptPointer;
  EXPECT_TRUE(EnterBranch(0));
  EXPECT_EQ(ScriptPointer, onSemicolon);
  EXPECT_TRUE(EnterBranch(2));
  EXPECT_EQ(ScriptPointer, StoryOffset("z"));
  EXPECT_FALSE(EnterBranch(1));
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

TEST_F(InterpreterTest, TheEndOfTheBufferStopsEveryCall) {
  LoadStory({"%SetFlag(1);  no more commands"});
  CommandCounter = 0;
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ExecuteScriptCommand(), StepStop);
    EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
    EXPECT_EQ(CommandCounter, 1);
  }
}

TEST_F(InterpreterTest, TheEndIsSaidOnceEachTimeTheScriptRunsOntoIt) {
  LoadStory({"%SetFlag(1);"});
  CurrentScriptNumber = 4;
  const std::string line = "tsumugi: script 4 ran off its end at offset 0x" +
                           [](size_t v) {
                             char hex[24];
                             std::snprintf(hex, sizeof hex, "%zx", v);
                             return std::string(hex);
                           }(StoryOffset(";")) +
                           " of data03.pkd (no command follows)\n";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ExecuteScriptCommand(), StepStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);

  // Run again from the start, the script comes back to its end: said again.
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(JumpToScript(0));
  EXPECT_EQ(ExecuteScriptCommand(), StepContinue);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ExecuteScriptCommand(), StepStop);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), line);
}

TEST_F(InterpreterTest, ACommandCutShortByTheBufferIsNotRun) {
  for (const char* script : {"%SetFlag(1", "%SetFlag(\"1);", "%SetFlag"}) {
    SCOPED_TRACE(script);
    LoadStory({script});
    GameFlags[1] = 0;
    CommandCounter = 0;
    EXPECT_EQ(ExecuteScriptCommand(), StepStop);
    EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
    EXPECT_EQ(CommandCounter, 0);
    EXPECT_EQ(GameFlags[1], 0);
  }
}

TEST_F(InterpreterTest, WithoutAnArchiveNothingIsRead) {
  LoadStory({"%SetFlag(1);"});
  FreeScriptArchives();
  CommandCounter = 0;
  EXPECT_EQ(ExecuteScriptCommand(), StepStop);
  EXPECT_EQ(ScriptPointer, 0u);
  EXPECT_EQ(CommandCounter, 0);
}

TEST_F(InterpreterTest, NestedCallsStopAtTheirDepthLimit) {
  // Each ReadScript runs the next one inside it: without the limit the
  // nesting would be as deep as the script is long.
  std::string script;
  for (int k = 0; k < 1000; ++k) script += "%ReadScript(1);";
  script += "%SetFlag(1);";
  LoadStory({script});
  CommandCounter = 0;
  ExecuteScriptCommand();
  EXPECT_EQ(CommandCounter, kMaxInterpreterDepth);
  // The rest runs in later calls.
  for (int k = 0; k < 100 && GameFlags[1] == 0; ++k) ExecuteScriptCommand();
  EXPECT_EQ(GameFlags[1], 1);
}

TEST_F(InterpreterTest, TheCommandCounterWrapsInsteadOfOverflowing) {
  LoadStory({"%SetFlag(1);"});
  CommandCounter = INT_MAX;
  ExecuteScriptCommand();
  EXPECT_EQ(CommandCounter, INT_MIN);
}

}  // namespace
}  // namespace tsumugi
