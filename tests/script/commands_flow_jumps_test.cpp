// The jumps: between scripts (LoadScript, LoadAdvScript, LoadSysScript), past
// commands (SkipScript) and to labels (SetScriptPos), with their counters and
// the read mark of the message they leave.
#include <gtest/gtest.h>

#include <cstring>

#include "script/commands_flow.h"
#include "script_archive_fixture.h"
#include "state/game_mode.h"
#include "state/messages.h"
#include "state/script_position.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

// Clears the whole argument block first, so the unused integers and strings are zero.
ScriptCommandArgs Args(int32_t a, int32_t b = 0) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = a;
  args.i[1] = b;
  return args;
}

// Shared ground for the jumps: a place to stand in either archive, and the three counters that a
// jump must reset.
class JumpTest : public ScriptArchiveTest {
 protected:
  // ScriptPointer on the ';' of `command` in script n of the archive, as
  // the interpreter leaves it after parsing.
  void StandOn(bool story, size_t n, const std::string& command) {
    SelectScriptArchive(story ? 1 : 0);
    const auto& scripts = story ? storyScripts : systemScripts;
    const size_t at = scripts[n].find(command);
    ASSERT_NE(at, std::string::npos);
    // The command text includes its ';', so its length less one lands on that character.
    ScriptPointer = ScriptStart(scripts, n) + at + command.size() - 1;
  }
  void SetCounters(int32_t script, int32_t command, int32_t message) {
    CurrentScriptNumber = script;
    CommandCounter = command;
    MessageIndex = message;
  }
  void ExpectCounters(int32_t script, int32_t command, int32_t message) {
    EXPECT_EQ(CurrentScriptNumber, script);
    EXPECT_EQ(CommandCounter, command);
    EXPECT_EQ(MessageIndex, message);
  }
};

// The mode and the archive a jump starts from, and whether the message it leaves must be marked as
// read.
struct LoadScriptCase {
  const char* name;
  int32_t mode;
  bool story;
  bool marksRead;
};
// GoogleTest finds this by its name and shows the case name in failure messages instead of the
// bytes of the struct.
void PrintTo(const LoadScriptCase& c, std::ostream* os) { *os << c.name; }

class LoadScriptTest : public JumpTest, public ::testing::WithParamInterface<LoadScriptCase> {};

// LoadScript stays in the archive that is selected. The read mark belongs to the message being
// left, script 5 and message 9, so it must be made from the old counters before they become 1, 0,
// 0.
TEST_P(LoadScriptTest, JumpsInsideTheSelectedArchive) {
  const LoadScriptCase& c = GetParam();
  Load({"%LoadScript(1);", "system one"}, {"%LoadScript(1);", "story one"});
  StandOn(c.story, 0, "%LoadScript(1);");
  GameMode = c.mode;
  SetCounters(5, 4, 9);
  ReadTextTable[5][9] = 0;
  EXPECT_EQ(CommandLoadScript(Args(1)), StepStop);
  EXPECT_EQ(Rest(), c.story ? "story one" : "system one");
  EXPECT_EQ(IsStoryArchiveSelected(), c.story);
  ExpectCounters(1, 0, 0);
  EXPECT_EQ(ReadTextTable[5][9], c.marksRead ? 1 : 0);
}

// The first case meets both conditions for a mark, ModeText and the story archive. Each of the
// others breaks just one of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadScriptTest,
    ::testing::Values(LoadScriptCase{"StoryTextModeMarksRead", ModeText, true, true},
                      LoadScriptCase{"SystemArchiveDoesNotMark", ModeText, false, false},
                      LoadScriptCase{"FreeTextModeDoesNotMark", ModeTextFree, true, false},
                      LoadScriptCase{"ScriptModeDoesNotMark", ModeScriptOnly, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An unlisted number moves the pointer to the archive's end, where nothing is left to run. The
// script counter still takes the requested number.
TEST_F(JumpTest, AJumpToAScriptTheArchiveDoesNotListEndsTheScript) {
  Load({"%LoadScript(7);%Next();"}, {"x"});
  StandOn(false, 0, "%LoadScript(7);");
  EXPECT_EQ(CommandLoadScript(Args(7)), StepStop);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
  ExpectCounters(7, 0, 0);
  StandOn(false, 0, "%LoadScript(7);");
  EXPECT_EQ(CommandLoadScript(Args(-1)), StepStop);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

TEST_F(JumpTest, LoadAdvScriptClearsTheHistoryAndEntersTheStoryArchive) {
  Load({"%LoadAdvScript(1);"}, {"story zero", "story one"});
  StandOn(false, 0, "%LoadAdvScript(1);");
  // Fills the first record, the last part of the history that pushes leave alone, the pending name
  // and the choice copy, so that a clear which stops short is caught by the byte-by-byte check
  // below.
  std::strcpy(MessageHistory.records[0].text, "live");
  std::strcpy(MessageHistory.records[64].text, "oldest");
  MessageHistory.pendingName = {3, 1};
  std::strcpy(MessageHistory.choiceMessageCopy.text, "choice");
  GameMode = ModeText;
  SetCounters(2, 8, 4);
  EXPECT_EQ(CommandLoadAdvScript(Args(1)), StepStop);
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(Rest(), "story one");
  ExpectCounters(1, 0, 0);
  const auto* zone = reinterpret_cast<const uint8_t*>(&MessageHistory);
  for (size_t k = 0; k < sizeof MessageHistory; ++k) ASSERT_EQ(zone[k], 0) << k;
  EXPECT_EQ(ReadTextTable[2][4], 0);  // no read mark from the system archive
}

// The opposite direction: the message left in the story is marked as read, and the script goes on
// at once in the loading mode, which this command sets itself.
TEST_F(JumpTest, LoadSysScriptMarksTheStoryMessageAndEntersTheLoadingMode) {
  Load({"system zero", "system one"}, {"%LoadSysScript(1);"});
  StandOn(true, 0, "%LoadSysScript(1);");
  GameMode = ModeText;
  SetCounters(3, 6, 2);
  EXPECT_EQ(CommandLoadSysScript(Args(1)), StepContinue);
  EXPECT_FALSE(IsStoryArchiveSelected());
  EXPECT_EQ(GameMode, ModeLoading);
  EXPECT_EQ(Rest(), "system one");
  ExpectCounters(1, 0, 0);
  EXPECT_EQ(ReadTextTable[3][2], 1);
}

// The count to skip, the text that must remain from the pointer on, and the command counter
// afterwards, starting from 10.
struct SkipScriptCase {
  int32_t n;
  std::string rest;
  int32_t counter;
};

// Skipping counts '%' signs and stops just behind the last one, so 3 leaves the pointer inside C,
// whose '%' is already used up, and D is the next command found. Zero and negative counts move
// nothing. A count of 9 runs off the end after four commands, yet the counter still grows by the
// full 9, to 19.
TEST_F(JumpTest, SkipScriptPassesOverCommandsAndCountsThem) {
  const std::string script = "%SkipScript(0);%A();%B();%C();%D();";
  Load({script}, {"x"});
  const SkipScriptCase cases[] = {
      {3, "C();%D();", 13},  // A, B and C are passed over; D runs next
      {0, ";%A();%B();%C();%D();", 10},
      {-2, ";%A();%B();%C();%D();", 10},
      {9, "", 19},
  };
  for (const SkipScriptCase& c : cases) {
    StandOn(false, 0, "%SkipScript(0);");
    CommandCounter = 10;
    EXPECT_EQ(CommandSkipScript(Args(c.n)), StepStop) << c.n;
    EXPECT_EQ(Rest(), c.rest) << c.n;
    EXPECT_EQ(CommandCounter, c.counter) << c.n;
  }
}

struct LabelCase {
  int32_t n;
  std::string rest;  // from ScriptPointer: the '(' of the label
  int32_t counter;
};

// The scan starts at the beginning of the current script, not at the pointer, and counts commands
// from 0, so the old counter of 40 has no effect. Label 1 is the second command and gives 2; label
// 2 comes after B and two lookalikes and gives 6. Asking for label 5 counts all 11 commands and
// ends at the archive's end.
TEST_F(JumpTest, SetScriptPosContinuesAfterTheNthLabelOfTheScript) {
  const std::string script =
      "%A();%SetScriptPos(1);%B();%SetScriptPosX(9);%Set ScriptPos(9);%SetScriptPos(2);%C();"
      "%SetScriptPos(3);%D();";
  Load({"zero", script, "%SetScriptPos(4);%E();"}, {"x"});
  const LabelCase cases[] = {
      {0, script, 0},
      {-1, script, 0},
      {1, "(1);%B();%SetScriptPosX(9);%Set ScriptPos(9);%SetScriptPos(2);%C();%SetScriptPos(3);%D();"
          "%SetScriptPos(4);%E();",
       2},
      // Names that only resemble the label count as commands, not labels.
      {2, "(2);%C();%SetScriptPos(3);%D();%SetScriptPos(4);%E();", 6},
      {3, "(3);%D();%SetScriptPos(4);%E();", 8},
      // The scan runs on into the scripts that follow in the archive.
      {4, "(4);%E();", 10},
      {5, "", 11},
  };
  for (const LabelCase& c : cases) {
    StandOn(false, 1, "%SetScriptPos(3);");
    CurrentScriptNumber = 1;
    CommandCounter = 40;
    EXPECT_EQ(CommandSetScriptPos(Args(c.n)), StepContinue) << c.n;
    // Only the expected length is compared, because for 0 and -1 the text of the next script
    // follows in the archive.
    EXPECT_EQ(Rest().substr(0, c.rest.size()), c.rest) << c.n;
    if (c.n <= 0) {
      EXPECT_EQ(ScriptPointer, ScriptStart(systemScripts, 1)) << c.n;
    }
    if (c.rest.empty()) {
      EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size()) << c.n;
    }
    EXPECT_EQ(CommandCounter, c.counter) << c.n;
  }
}

// The script to scan is found by CurrentScriptNumber, not by where the pointer stands. Script 0
// has labels, but number 3 is not listed, so the script ends.
TEST_F(JumpTest, SetScriptPosInAScriptTheArchiveDoesNotListEndsTheScript) {
  Load({"%SetScriptPos(1);%SetScriptPos(1);"}, {"x"});
  StandOn(false, 0, "%SetScriptPos(1);");
  CurrentScriptNumber = 3;
  EXPECT_EQ(CommandSetScriptPos(Args(1)), StepContinue);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

// A label cut off by the end of the archive is neither matched nor counted: the counter stays at
// 1, for A alone.
TEST_F(JumpTest, ALabelWithoutItsParenthesisEndsTheScan) {
  Load({"%A();%SetScriptPos"}, {"x"});
  StandOn(false, 0, "%A();");
  CurrentScriptNumber = 0;
  EXPECT_EQ(CommandSetScriptPos(Args(1)), StepContinue);
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
  EXPECT_EQ(CommandCounter, 1);
}

}  // namespace
}  // namespace tsumugi
