// The click road of a waiting message on the running engine: a message is
// set and revealed, a click finishes the reveal, the next click ends the
// click wait (read mark, MessageIndex, history) and the script runs on; the
// auto mode clicks by itself after its delay, and skipping stops at unread
// text when only read text may be skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

// "はじめまして" in CP932: six characters.
const std::string kFirstText = "\x82\xcd\x82\xb6\x82\xdf\x82\xdc\x82\xb5\x82\xc4";

class PointerEngineTest : public EngineHarness {
 protected:
  // The story script runs in ModeText with the given settings.
  void StartStory(const std::string& story) {
    game.systemScripts = {"%LoadAdvScript(0);"};
    game.storyScripts = {story};
    ASSERT_TRUE(Start().running);
    GameMode = ModeText;
  }
  void Click() {
    platform.PushEvent({EventKind::LButtonDown});
    platform.PushEvent({EventKind::LButtonUp});
    Turns(2);  // the two events; no tick runs in those turns
  }
  // Ticks until the script waits on a click (or the limit is reached).
  void RunToClickWait(int limit = 200) {
    for (int i = 0; i < limit && !(ClickWaitCount > 0 && ScriptRunning == 0); ++i) Turns(1);
  }
  const LayerRecord& Text() const { return LayerTable[LayerMessageText]; }
};

TEST_F(PointerEngineTest, AClickFinishesTheRevealAndTheNextEndsTheWait) {
  StartStory("%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%SetFlag(1);"
             "%MoveAll(1,0);");
  UserSettings.FontRank = 3;  // 120 ms a character
  UserSettings.FontFlag = 1;
  Turns(3);
  ASSERT_EQ(Text().state, LayerStateTextReveal);
  ASSERT_EQ(Text().height, 6);
  ASSERT_LT(Text().speed, 6);

  Click();
  EXPECT_EQ(Text().state, LayerStateShown);
  EXPECT_EQ(Text().speed, 6);
  EXPECT_EQ(ClickWaitCount, 0) << "the first click only ends the reveal";

  RunToClickWait();
  ASSERT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, LayerStateShown);
  EXPECT_EQ(MessageIndex, 0);
  EXPECT_EQ(ReadTextAt(CurrentScriptNumber, 0), 0);

  Click();
  EXPECT_EQ(ClickWaitCount, 0);
  EXPECT_EQ(ScriptRunning, 1);
  EXPECT_EQ(MessageIndex, 1);
  EXPECT_EQ(ReadTextAt(CurrentScriptNumber, 0), 1);
  EXPECT_EQ(LayerTable[LayerClickIcon].state, 0);
  EXPECT_EQ(std::string(MessageHistory.records[1].text), kFirstText);
  EXPECT_EQ(MessageHistory.records[0].text[0], '\0');
  RunToClickWait();
  EXPECT_EQ(GameFlags[1], 1) << "the script ran on after the click";
}

TEST_F(PointerEngineTest, AWaitForTwoClicksArchivesAtTheSecond) {
  StartStory("%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(2,0);%SetFlag(2);"
             "%MoveAll(1,0);");
  RunToClickWait();
  ASSERT_EQ(ClickWaitCount, 2);
  Click();
  EXPECT_EQ(ClickWaitCount, 1);
  EXPECT_EQ(MessageIndex, 0);
  EXPECT_EQ(MessageHistory.records[1].text[0], '\0');
  Click();
  EXPECT_EQ(MessageIndex, 1);
  EXPECT_EQ(std::string(MessageHistory.records[1].text), kFirstText);
  RunToClickWait();
  EXPECT_EQ(GameFlags[2], 1);
}

TEST_F(PointerEngineTest, AutoModeClicksByItselfAfterItsDelay) {
  StartStory("%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%SetFlag(3);"
             "%MoveAll(1,0);");
  UserSettings.AutoRank = 1;  // six characters: 1600 ms
  RunToClickWait();
  ASSERT_EQ(ClickWaitCount, 1);
  AutoMode = 1;
  const uint32_t waitStart = AutoWaitStart;
  while (platform.clock - waitStart < 1500) Turns(1);
  EXPECT_EQ(ClickWaitCount, 1) << "still waiting before the delay";
  while (platform.clock - waitStart < 1700) Turns(1);
  EXPECT_EQ(MessageIndex, 1);
  RunToClickWait();
  EXPECT_EQ(GameFlags[3], 1);
}

struct SkipCase {
  const char* name;
  bool read;            // the message carries its read mark
  bool expectSkipped;   // the skip answered the wait and ran on
};

class SkipReadOnlyTest : public PointerEngineTest,
                         public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipReadOnlyTest, SkippingStopsAtUnreadText) {
  const SkipCase& c = GetParam();
  StartStory("%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%SetFlag(4);"
             "%MoveAll(1,0);");
  UserSettings.SkipReadTextOnly = 1;
  Turns(1);  // LoadAdvScript
  if (c.read) SetReadTextAt(CurrentScriptNumber, 0, 1);
  SkipMode = 1;
  Turns(3);
  if (c.expectSkipped) {
    EXPECT_EQ(MessageIndex, 1);
    EXPECT_EQ(GameFlags[4], 1);
    // ... and ended at the next wait, whose message is unread.
    EXPECT_EQ(SkipMode, 0);
    EXPECT_EQ(ClickWaitCount, 1);
  } else {
    EXPECT_EQ(SkipMode, 0) << "the skip ended at the unread message";
    EXPECT_EQ(ClickWaitCount, 1);
    EXPECT_EQ(MessageIndex, 0);
    EXPECT_EQ(GameFlags[4], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipReadOnlyTest,
                         ::testing::Values(SkipCase{"Unread", false, false},
                                           SkipCase{"Read", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerEngineTest, AClickWhileSkippingOnlyEndsTheSkip) {
  StartStory("%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%MoveAll(1,0);");
  RunToClickWait();
  ASSERT_EQ(ClickWaitCount, 1);
  SkipMode = 1;
  LayerTable[17].state = LayerStateShown;  // the skip indicator
  platform.PushEvent({EventKind::LButtonDown});
  Turns(1);
  EXPECT_EQ(SkipMode, 0);
  EXPECT_EQ(LayerTable[17].state, 0);
  EXPECT_EQ(ClickWaitCount, 1) << "the click did nothing else";
}

}  // namespace
}  // namespace tsumugi::test
