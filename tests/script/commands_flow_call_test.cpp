// The one-level call: CallScript into a story script's call point, CP_End
// back to the caller in the archive it came from, ReleaseScript.
#include <gtest/gtest.h>

#include <cstring>

#include "script/commands_flow.h"
#include "script_archive_fixture.h"
#include "state/game_mode.h"
#include "state/script_position.h"

namespace tsumugi {
namespace {

using test::ScriptArchiveTest;

// Clears the strings as well as the integers, so a command never sees leftover stack bytes.
ScriptCommandArgs Args(int32_t a = 0, int32_t b = 0) {
  ScriptCommandArgs args;
  std::memset(&args, 0, sizeof args);
  args.i[0] = a;
  args.i[1] = b;
  return args;
}

// The caller's call names script 1 and call point 2. The called script has commands before and
// between its two call points, so a landing at the wrong one shows in the text that remains.
const std::string kCaller = "%CallScript(1,2);%AfterCall();";
const std::string kCalled = "%X();%CP_Start(1);%One();%CP_Start(2);%Two();%CP_End();";

class CallTest : public ScriptArchiveTest {
 protected:
  // The text at ScriptPointer, as long as the expected text (the scripts
  // after it follow in the archive).
  static std::string RestUpTo(const std::string& expected) { return Rest().substr(0, expected.size()); }
  // Puts the pointer on the ';' that ends the call, the first one in the caller. The counters 1
  // and 7 are chosen to differ from the 0 that a call sets, so a return must really restore them.
  void StandOnCall(bool story) {
    SelectScriptArchive(story ? 1 : 0);
    ScriptPointer = ScriptStart(story ? storyScripts : systemScripts, 0) + kCaller.find(';');
    CurrentScriptNumber = 0;
    CommandCounter = 1;
    MessageIndex = 7;
  }
  // The call lands on the ';' after CP_Start(2), in the story archive whichever archive it came
  // from, and starts counting again from 0. The position it left is held in CallFrame.
  void CallAndCheck() {
    EXPECT_EQ(CommandCallScript(Args(1, 2)), StepContinue);
    EXPECT_TRUE(IsStoryArchiveSelected());
    EXPECT_EQ(RestUpTo(";%Two();%CP_End();"), ";%Two();%CP_End();");
    EXPECT_EQ(CurrentScriptNumber, 1);
    EXPECT_EQ(CommandCounter, 0);
    EXPECT_EQ(MessageIndex, 0);
    EXPECT_EQ(CallFrame.InCall, 1);
    EXPECT_EQ(CallFrame.SavedScriptNumber, 0);
    EXPECT_EQ(CallFrame.SavedCommandCounter, 1);
    EXPECT_EQ(CallFrame.SavedMessageIndex, 7);
    EXPECT_EQ(CallFrame.CalledScriptNumber, 1);
  }
  // CP_End returns only in the free text mode, so the mode is set first. Afterwards the saved
  // pointer must be empty, not merely unused.
  void ReturnAndCheck(bool story) {
    GameMode = ModeTextFree;
    EXPECT_EQ(CommandCP_End(Args()), StepStop);
    EXPECT_EQ(IsStoryArchiveSelected(), story);
    EXPECT_EQ(RestUpTo(";%AfterCall();"), ";%AfterCall();");
    EXPECT_EQ(CurrentScriptNumber, 0);
    EXPECT_EQ(CommandCounter, 1);
    EXPECT_EQ(MessageIndex, 7);
    EXPECT_EQ(CallFrame.InCall, 0);
    EXPECT_FALSE(CallFrame.SavedPointer.has_value());
  }
};

TEST_F(CallTest, ASystemScriptCallsAStoryScriptAndReturns) {
  Load({kCaller}, {"story zero", kCalled});
  StandOnCall(false);
  CallAndCheck();
  ReturnAndCheck(false);
}

TEST_F(CallTest, AStoryScriptCallReturnsIntoTheStoryArchive) {
  Load({"system zero"}, {kCaller, kCalled});
  StandOnCall(true);
  CallAndCheck();
  ReturnAndCheck(true);
}

// In the other modes CP_End still stops the step but keeps the frame and the pointer, so a later
// CP_End in the free text mode can return.
TEST_F(CallTest, CP_EndOutsideTheFreeTextModeLetsTheCalledScriptRunOn) {
  Load({kCaller}, {"story zero", kCalled});
  StandOnCall(false);
  CallAndCheck();
  for (int32_t mode : {ModeText, ModeScriptOnly, ModeLoading}) {
    GameMode = mode;
    EXPECT_EQ(CommandCP_End(Args()), StepStop);
    EXPECT_EQ(RestUpTo(";%Two();%CP_End();"), ";%Two();%CP_End();") << mode;
    EXPECT_EQ(CallFrame.InCall, 1) << mode;
  }
}

// ReleaseScript turns the call into a plain jump: the frame goes, the position stays. The CP_End
// that follows finds no call and must move nothing, even in the right mode.
TEST_F(CallTest, ReleaseScriptDropsTheFrameWithoutReturning) {
  Load({kCaller}, {"story zero", kCalled});
  StandOnCall(false);
  CallAndCheck();
  EXPECT_EQ(CommandReleaseScript(Args()), StepStop);
  EXPECT_EQ(CallFrame.InCall, 0);
  EXPECT_EQ(RestUpTo(";%Two();%CP_End();"), ";%Two();%CP_End();");
  GameMode = ModeTextFree;
  EXPECT_EQ(CommandCP_End(Args()), StepStop);
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(RestUpTo(";%Two();%CP_End();"), ";%Two();%CP_End();");
  EXPECT_EQ(CurrentScriptNumber, 1);
}

// There is one frame and no stack. The called script calls itself at point 1, which replaces the
// first caller's position, so CP_End comes back to %Back() and not to %AfterCall().
TEST_F(CallTest, ASecondCallOverwritesTheFrame) {
  Load({kCaller}, {"story zero", kCalled + "%CallScript(1,1);%Back();"});
  StandOnCall(false);
  CallAndCheck();
  const std::string& called = storyScripts[1];
  // The call text is 17 characters long, so adding 16 lands on its ';'.
  ScriptPointer = ScriptStart(storyScripts, 1) + called.find("%CallScript(1,1);") + 16;
  CommandCounter = 5;
  MessageIndex = 2;
  EXPECT_EQ(CommandCallScript(Args(1, 1)), StepContinue);
  EXPECT_EQ(RestUpTo(";%One();%CP_Start(2);%Two();%CP_End();%CallScript(1,1);%Back();"), ";%One();%CP_Start(2);%Two();%CP_End();%CallScript(1,1);%Back();");
  GameMode = ModeTextFree;
  CommandCP_End(Args());
  EXPECT_TRUE(IsStoryArchiveSelected());
  EXPECT_EQ(RestUpTo(";%Back();"), ";%Back();");
  EXPECT_EQ(CurrentScriptNumber, 1);
  EXPECT_EQ(CommandCounter, 5);
  EXPECT_EQ(MessageIndex, 2);
}

// Covers a number past the list, a negative one, and a script that exists but has no such point.
// All three leave the pointer at the archive's end and keep the requested script number, even -1.
TEST_F(CallTest, AMissingScriptOrCallPointEndsTheScript) {
  Load({kCaller}, {"story zero", kCalled});
  for (auto [script, point] : {std::pair{9, 1}, std::pair{-1, 1}, std::pair{1, 99}}) {
    StandOnCall(false);
    EXPECT_EQ(CommandCallScript(Args(script, point)), StepContinue);
    EXPECT_TRUE(IsStoryArchiveSelected());
    EXPECT_EQ(ScriptPointer, ScriptArchiveBase().size()) << script << " " << point;
    EXPECT_EQ(CurrentScriptNumber, script);
    // The frame is kept, so CP_End can still bring the caller back.
    GameMode = ModeTextFree;
    CommandCP_End(Args());
    EXPECT_EQ(RestUpTo(";%AfterCall();"), ";%AfterCall();");
  }
}

// ReturnFromCall uses up the saved pointer. A CP_End after it has nowhere to go, so it only clears
// InCall; the script number 4 would change back to 0 if the counters were restored a second time.
TEST_F(CallTest, CP_EndAfterTheSavedPositionWasUsedOnlyDropsTheFrame) {
  Load({kCaller}, {"story zero", kCalled});
  StandOnCall(false);
  CallAndCheck();
  ASSERT_TRUE(ReturnFromCall());  // as the fast-forward returns
  const size_t at = ScriptPointer;
  CurrentScriptNumber = 4;
  GameMode = ModeTextFree;
  EXPECT_EQ(CommandCP_End(Args()), StepStop);
  EXPECT_EQ(ScriptPointer, at);
  EXPECT_EQ(CurrentScriptNumber, 4);
  EXPECT_EQ(CallFrame.InCall, 0);
}

}  // namespace
}  // namespace tsumugi
