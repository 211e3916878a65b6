// Moving ScriptPointer: jumps, skips past marks, call points and the return
// from a call. Every scan stops at the end of the archive buffer.
#include "state/script_position.h"

#include "script_archive_fixture.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

const std::vector<std::string> kStory = {"%A(0);", "%B(1);%C(2);", "%D(3);"};

TEST_F(ScriptArchiveTest, JumpToScriptLandsOnTheScriptsFirstByte) {
  LoadStory(kStory);
  for (size_t n = 0; n < kStory.size(); ++n) {
    ASSERT_TRUE(JumpToScript(static_cast<int>(n)));
    EXPECT_EQ(ScriptPointer, StoryScriptStart(n)) << n;
  }
  // The counters belong to the caller.
  CurrentScriptNumber = 7;
  CommandCounter = 5;
  MessageIndex = 3;
  ASSERT_TRUE(JumpToScript(1));
  EXPECT_EQ(CurrentScriptNumber, 7);
  EXPECT_EQ(CommandCounter, 5);
  EXPECT_EQ(MessageIndex, 3);
}

TEST_F(ScriptArchiveTest, JumpToScriptRefusesNumbersWithoutAnEntry) {
  LoadStory(kStory);
  ASSERT_TRUE(JumpToScript(1));
  const size_t before = ScriptPointer;
  for (int n : {3, 4, 1000, -1}) {
    EXPECT_FALSE(JumpToScript(n)) << n;
    EXPECT_EQ(ScriptPointer, before) << n;
  }
}

struct SkipCase {
  const char* name;
  std::string script;
  char mark;
  int count;
  std::string rest;  // the text after ScriptPointer
  bool result;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipTest : public ScriptArchiveTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, AdvancesPastTheMarks) {
  const SkipCase& c = GetParam();
  LoadStory({c.script});
  EXPECT_EQ(SkipPastChar(c.mark, c.count), c.result);
  EXPECT_EQ(Rest(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipTest,
    ::testing::Values(
        SkipCase{"PercentZero", "%A();%B();", '%', 0, "%A();%B();", true},
        SkipCase{"HashZero", "%A();#x#y", '#', 0, "%A();#x#y", true},
        SkipCase{"HashNegative", "%A();#x#y", '#', -3, "%A();#x#y", true},
        // The mark at ScriptPointer counts: the second command runs next.
        SkipCase{"PercentOne", "%A();%B();", '%', 1, "A();%B();", true},
        SkipCase{"HashTwoOverAPercent", "%If();#%One();#%Two();", '#', 2, "%Two();", true},
        SkipCase{"HashInsideAString", "%S(\"#\");#%T();", '#', 2, "%T();", true},
        SkipCase{"PastTheEnd", "%A();#", '#', 2, "", false},
        // A zero byte is an ordinary byte: only the buffer's end stops a scan.
        SkipCase{"OverAZeroByte", std::string("%A(\0);#%B();", 12), '#', 1, "%B();", true},
        SkipCase{"ZeroByteThenTheEnd", std::string("%A();\0", 6), '#', 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptArchiveTest, SkipCommandsPassesOverCommands) {
  LoadStory({"%A();%B();%C();"});
  EXPECT_TRUE(SkipCommands(0));
  EXPECT_EQ(Rest(), "%A();%B();%C();");
  EXPECT_TRUE(SkipCommands(2));
  EXPECT_EQ(Rest(), "B();%C();");
  EXPECT_FALSE(SkipCommands(5));
  EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size());
}

struct CallPointCase {
  const char* name;
  std::string script;
  int n;
  bool found;
  std::string rest;  // from ScriptPointer: the ';' of the call point
};
void PrintTo(const CallPointCase& c, std::ostream* os) { *os << c.name; }

class CallPointTest : public ScriptArchiveTest,
                      public ::testing::WithParamInterface<CallPointCase> {};

TEST_P(CallPointTest, StopsOnTheMatchingCallPoint) {
  const CallPointCase& c = GetParam();
  LoadStory({c.script});
  EXPECT_EQ(FindCallPoint(c.n), c.found);
  EXPECT_EQ(Rest(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallPointTest,
    ::testing::Values(
        CallPointCase{"PassesThirty", "%CP_Start(30);a%CP_Start(3);b", 3, true, ";b"},
        CallPointCase{"OnlyTheFirstSlotCounts", "%CP_Start(30);%CP_Start(3,-1);b", 3, true, ";b"},
        CallPointCase{"FirstCommand", "%CP_Start(0);%X();", 0, true, ";%X();"},
        CallPointCase{"OtherNamesDoNotCount", "%CP_Startx(3);%Cp_Start(3);%CP_Start(3);", 3, true,
                      ";"},
        // Quotes are ordinary bytes here: the ';' inside ends the command.
        CallPointCase{"SemicolonInAString", "%Say(\"a;b\");%CP_Start(3);z", 3, true, ";z"},
        // A '-' starts the next slot: "(-3)" leaves slot 0 at 0.
        CallPointCase{"MinusStartsTheNextSlot", "%CP_Start(-3);%CP_Start(0);z", 0, true,
                      ";%CP_Start(0);z"},
        // A long digit run wraps without overflowing.
        CallPointCase{"LongDigits", "%CP_Start(99999999999999);%CP_Start(3);", 3, true, ";"},
        CallPointCase{"NotFound", "%CP_Start(30);%CP_Start(31);", 3, false, ""},
        CallPointCase{"CutAtTheEnd", "%CP_Start(3", 3, false, ""},
        // A zero byte inside a command or between commands ends nothing.
        CallPointCase{"OverZeroBytes", std::string("%Say(\0);\0%CP_Start(3);z", 23), 3, true, ";z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptArchiveTest, ReturnFromCallGoesBackToTheCallersArchive) {
  Load({"%CallScript(0,1);%Next();"}, {"%CP_Start(1);%CP_End();"});
  // What CallScript does with the position: remember it (on its ';'),
  // switch archives, jump.
  ASSERT_TRUE(SetScriptPointer(ScriptStart(systemScripts, 0) + systemScripts[0].find(';')));
  CallFrame.SavedPointer = CurrentScriptPosition();
  CallFrame.InCall = 1;
  const ScriptPosition caller = *CallFrame.SavedPointer;
  EXPECT_EQ(caller.story, 0);
  SelectScriptArchive(1);
  ASSERT_TRUE(JumpToScript(0));
  ASSERT_TRUE(FindCallPoint(1));

  ASSERT_TRUE(ReturnFromCall());
  EXPECT_FALSE(IsStoryArchiveSelected());
  EXPECT_EQ(ScriptPointer, caller.offset);
  EXPECT_EQ(Rest(), ";%Next();");
  EXPECT_FALSE(CallFrame.SavedPointer.has_value());

  // Used once: a second return changes nothing.
  SelectScriptArchive(1);
  ASSERT_TRUE(JumpToScript(0));
  const size_t before = ScriptPointer;
  EXPECT_FALSE(ReturnFromCall());
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(ScriptPointer, before);
}

TEST_F(ScriptArchiveTest, PositionsStayInsideTheBuffer) {
  LoadStory({"%A();"});
  const size_t size = ScriptArchiveBase().size();
  EXPECT_TRUE(SetScriptPointer(size));
  EXPECT_FALSE(SetScriptPointer(size + 100));
  EXPECT_EQ(ScriptPointer, size);
  EXPECT_TRUE(SetScriptPosition({0, 3}));
  EXPECT_FALSE(IsStoryArchiveSelected());
  EXPECT_EQ(ScriptPointer, 3u);
  // A pointer moved out of range by hand is brought back by every scan.
  ScriptPointer = size + 50;
  EXPECT_FALSE(SkipPastChar('%', 1));
  EXPECT_EQ(ScriptPointer, SystemScriptArchive().size());
  ScriptPointer = size + 50;
  EXPECT_FALSE(FindCallPoint(0));
  EXPECT_EQ(ScriptPointer, SystemScriptArchive().size());
}

}  // namespace
}  // namespace tsumugi
