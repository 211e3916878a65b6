// The LOG button of a defined message window on the running engine: its
// hover look, and its click going one message back like the wheel: into the
// backlog screen once it is set up, else into the in-window history view;
// nothing while the window buttons are locked or before the click wait.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/picture.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "state/window_layout.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

constexpr int kLogX = 130, kLogY = 584;
constexpr int kHighlight = 17;

struct LogCase {
  const char* name;
  bool fullLog;   // the story runs SetFullLogMode
  bool locked;    // System_Lock before the wait
  bool waiting;   // the click wait is pending
  int32_t mode;   // the mode after the click
  int32_t historyPosition;
};

class LogButtonTest : public EngineHarness, public ::testing::WithParamInterface<LogCase> {
 protected:
  void StartGame(const LogCase& c) {
    game.title = kit::UniqueTitle("log-button");
    game.systemScripts = {"%LoadAdvScript(0);"};
    std::string story = c.fullLog ? "%SetFullLogMode(1);" : "";
    story += "%SetWindowEx(2,0,0);";
    if (c.locked) story += "%System_Lock();";
    story += "%SetMessage(255,255,255,0,0,\"う\");%MoveAll(1);";
    game.storyScripts = {story};
    game.sprites = {kit::Picture(8, 8), kit::Picture(800, 600, {}, 0),
                    kit::Picture(800, 600, {90, 90, 90})};
    game.definitions = {
        "%SetWindowPos(0,440,800,160,0,441,0,0);"
        "%SetWindowMenu_LOG(100,574,72,20,300,101,380,121,1);$"};
    ASSERT_TRUE(Start().running);
    UserSettings.FontRank = 0;
    for (int i = 0; i < 100 && !(ClickWaitCount > 0 && ScriptRunning == 0); ++i) Turns(1);
    ASSERT_EQ(ClickWaitCount, 1);
    GameMode = ModeText;
    platform.AdvanceMs(100);  // past the click guard
    // Two older messages.
    for (int r = 1; r <= 2; ++r) {
      std::memset(&MessageHistory.records[r], 0, sizeof(MessageRecord));
      std::strcpy(MessageHistory.records[r].text, "\x82\xa0");
    }
  }
  void PointAt(int x, int y) {
    platform.SetCursorPos(x, y);
    Turns(2);
  }
};

TEST_P(LogButtonTest, GoesOneMessageBack) {
  const LogCase& c = GetParam();
  StartGame(c);
  ASSERT_EQ(WindowLayoutTable[LayoutLog].enabled, 1);
  if (!c.waiting) ClickWaitCount = 0;
  PointAt(kLogX, kLogY);
  const LayerRecord& highlight = LayerTable[kHighlight];
  const bool lit = c.waiting && !c.locked;
  EXPECT_EQ(highlight.state, lit ? LayerStateShown : 0);
  if (lit) {
    EXPECT_EQ(std::vector<int32_t>({highlight.x, highlight.y, highlight.width, highlight.height,
                                    highlight.srcX, highlight.srcY}),
              std::vector<int32_t>({100, 574, 72, 20, 380, 120}));
  }
  platform.PushEvent({EventKind::LButtonDown, kLogX, kLogY});
  platform.PushEvent({EventKind::LButtonUp, kLogX, kLogY});
  Turns(1);
  EXPECT_EQ(GameMode, c.mode);
  EXPECT_EQ(HistoryPosition, c.historyPosition);
  EXPECT_EQ(ClickWaitCount, c.waiting ? 1 : 0) << "the button does not count the wait";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogButtonTest,
    ::testing::Values(LogCase{"IntoTheBacklog", true, false, true, ModeFullLog, 0},
                      LogCase{"IntoTheHistoryView", false, false, true, ModeHistoryView, 1},
                      LogCase{"LockedDoesNothing", true, true, true, ModeText, 0},
                      LogCase{"BeforeTheWaitDoesNothing", true, false, false, ModeText, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample's defined window (system script 30): at its second message
// the log button shows the first one again in the window.
class SampleLogButtonTest : public EngineHarness {
 protected:
  SampleLogButtonTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("sample-log-button");
    game.systemScripts[0] = "%LoadSysScript(30);";
  }
  void RunToTheWait() {
    for (int i = 0; i < 400 && !(ClickWaitCount > 0 && ScriptRunning == 0); ++i) Turns(1);
    ASSERT_GT(ClickWaitCount, 0);
    platform.AdvanceMs(100);  // past the click guard
  }
};

TEST_F(SampleLogButtonTest, TheLogButtonShowsTheMessageBefore) {
  ASSERT_TRUE(Start().running);
  UserSettings.FontRank = 0;
  RunToTheWait();
  const std::string first = MessageHistory.records[0].text;
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(HandleLeftClick(400, 100));  // on to the second message
  RunToTheWait();
  ASSERT_NE(std::string(MessageHistory.records[0].text), first);
  const LayoutRecord& log = WindowLayoutTable[LayoutLog];
  ASSERT_EQ(log.enabled, 1);
  ASSERT_TRUE(HandleLeftClick(log.x + log.width / 2, log.y + log.height / 2));
  EXPECT_EQ(GameMode, ModeHistoryView);
  EXPECT_EQ(HistoryPosition, 1);
  EXPECT_EQ(std::string(MessageHistory.records[HistoryPosition].text), first);
}

}  // namespace
}  // namespace tsumugi::test
