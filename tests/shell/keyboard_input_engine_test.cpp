// The keys on the running engine: Enter answers a waiting message and the
// story runs on; Escape asks to quit, Right and Enter answer no; Ctrl holds
// at unread story text when only read text may be skipped.
#include <gtest/gtest.h>

#include <string>

#include "common/loop_flags.h"
#include "platform/platform.h"
#include "shell/keyboard_input.h"
#include "state/confirm_box.h"
#include "state/game_mode.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/settings.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

constexpr const char* kStory =
    "%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%SetFlag(1);%MoveAll(1,0);";

class KeyboardEngineTest : public EngineHarness {
 protected:
  void StartStory() {
    game.title = kit::UniqueTitle("keyboard-engine");
    game.systemScripts = {"%LoadAdvScript(0);"};
    game.storyScripts = {kStory};
    ASSERT_TRUE(Start().running);
    GameMode = ModeText;
    platform.AdvanceMs(100);  // past the click guard
  }
  bool Waiting() const { return ClickWaitCount > 0 && ScriptRunning == 0; }
  void RunToClickWait() {
    for (int i = 0; i < 200 && !Waiting(); ++i) Turns(1);
  }
  // A few frames with the key held (a turn may go to a waiting event
  // instead of a tick; a held Enter clicks once in three frames), then its
  // release.
  void Press(int key) {
    platform.SetKey(key, true);
    Turns(3);
    platform.SetKey(key, false);
    PlatformEvent up;
    up.kind = EventKind::KeyUp;
    up.key = key;
    platform.PushEvent(up);
    Turns(2);
  }
};

TEST_F(KeyboardEngineTest, EnterAdvancesAWaitingMessage) {
  StartStory();
  RunToClickWait();
  ASSERT_TRUE(Waiting());
  ASSERT_EQ(GameFlags[1], 0);

  Press(VkReturn);
  EXPECT_EQ(MessageIndex, 1) << "the message was answered like a click";
  RunToClickWait();
  EXPECT_EQ(GameFlags[1], 1) << "the story ran on to the next wait";
}

TEST_F(KeyboardEngineTest, EscapeAsksAndRightThenEnterAnswersNo) {
  StartStory();
  RunToClickWait();
  ASSERT_TRUE(Waiting());

  Press(VkEscape);
  ASSERT_EQ(GameMode, ModeConfirm);
  EXPECT_EQ(ConfirmBoxState.kind, ConfirmQuitGame);

  Press(VkRight);  // the next frame's hover lights the button under the pointer
  EXPECT_EQ(ConfirmBoxState.hoveredButton, ConfirmNo);
  Press(VkReturn);
  EXPECT_EQ(GameMode, ModeText);
  EXPECT_EQ(QuitFlag.load(), 0);
  EXPECT_TRUE(Waiting()) << "the message still waits";
}

struct CtrlCase {
  const char* name;
  uint8_t readOnly;
  uint8_t read;
  uint8_t inCall;
  bool answers;
};

class CtrlEngineTest : public KeyboardEngineTest, public ::testing::WithParamInterface<CtrlCase> {};

// The poll alone, on the story's wait: the frame tick's own Ctrl click is
// left out.
TEST_P(CtrlEngineTest, AnswersUnlessUnreadStoryTextIsHeldBack) {
  const CtrlCase& c = GetParam();
  StartStory();
  RunToClickWait();
  ASSERT_TRUE(Waiting());
  UserSettings.SkipReadTextOnly = c.readOnly;
  SetReadTextAt(CurrentScriptNumber, MessageIndex, c.read);
  CallFrame.InCall = c.inCall;
  platform.SetKey(VkControl, true);
  EXPECT_EQ(PollKeyboard(), c.answers);
  EXPECT_EQ(MessageIndex, c.answers ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Story, CtrlEngineTest,
    ::testing::Values(CtrlCase{"UnreadHeldBack", 1, 0, 0, false},
                      CtrlCase{"ReadAnswered", 1, 1, 0, true},
                      CtrlCase{"EverythingSkips", 0, 0, 0, true},
                      CtrlCase{"InsideACallAnswered", 1, 0, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tsumugi::test
