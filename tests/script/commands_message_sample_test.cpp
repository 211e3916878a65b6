// The sample game's story on the running engine, played to its end by clicks:
// each message is shown whole by one click and passed by the next; the
// speakers' name plates come from the sample's plate archive; the choice in
// the middle leads to one of two scenes, and the promise's custom choice to
// one of two lines.
#include <gtest/gtest.h>

#include "common/loop_flags.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

struct Branch {
  int option;    // 1-based, also the option of the custom choice
  int messages;  // click waits of the whole story
  int32_t script;     // the branch's scene
  int32_t lastScript; // where the story ends (the promise goes on to the characters)
};

class SampleStoryTest : public EngineHarness, public ::testing::WithParamInterface<Branch> {
 protected:
  SampleStoryTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("sample-story");
  }
};

TEST_P(SampleStoryTest, TellsTheStoryWithNamePlatesAndEndsAfterTheLastClick) {
  const Branch& branch = GetParam();
  ASSERT_TRUE(Start().running);
  int choices = 0;
  int customChoices = 0;
  const LayerRecord& text = LayerTable[LayerMessageText];
  int messages = 0;
  int named = 0;
  for (int turn = 0; turn < 3000 && QuitFlag.load() == 0; ++turn) {
    if (!Turns(1)) break;
    // The star's frames are stepped by the compositor: its wait needs frames.
    if (WaitLayer == LayerAnimeWait) Render();
    if (GameMode == ModeMenu) {
      HandleLeftClick(400, 528);  // the title menu's item that starts the story
      continue;
    }
    if (GameMode == ModeCustomSelect) {
      // Its two windows, 64 pixels apart from y 200.
      ++customChoices;
      HandleLeftClick(400, 220 + 64 * (branch.option - 1));
      EXPECT_EQ(GameMode, ModeText);
      continue;
    }
    if (GameMode == ModeChoice2) {
      // The options are lines of the text, 32 pixels apart from y 489.
      ++choices;
      HandleLeftClick(400, 504 + 32 * (branch.option - 1));
      EXPECT_EQ(GameMode, ModeText);
      continue;
    }
    if (ClickWaitCount == 0 && text.state == LayerStateTextReveal && text.speed < text.height) {
      ASSERT_EQ(GameMode, ModeText);
      HandleLeftClick(400, 300);  // shows the text whole
      EXPECT_EQ(text.speed, text.height);
    }
    if (ClickWaitCount == 1) {
      ++messages;
      if (LayerTable[LayerNameWindow].imageId != 0) {
        ++named;
        EXPECT_EQ(NamePlateEnabled, 1);
        EXPECT_EQ(MessageHistory.records[0].speaker, LayerTable[LayerNameWindow].imageId);
      }
      if (messages == 1) {
        Render();
        ASSERT_FALSE(platform.frames.empty());
      }
      HandleLeftClick(400, 300);
      EXPECT_EQ(ClickWaitCount, 0);
    }
  }
  EXPECT_NE(QuitFlag.load(), 0);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(customChoices, branch.script == 1 ? 1 : 0);
  EXPECT_EQ(messages, branch.messages);
  EXPECT_EQ(named, branch.messages);
  EXPECT_EQ(CurrentScriptNumber, branch.lastScript);
  // The branch's first message was read, the other branch's was not.
  EXPECT_EQ(ReadTextAt(branch.script, 0), 1);
  EXPECT_EQ(ReadTextAt(3 - branch.script, 0), 0);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Stop(), kExitOk);
}

INSTANTIATE_TEST_SUITE_P(Branches, SampleStoryTest,
                         ::testing::Values(Branch{1, 6, 1, 3}, Branch{2, 4, 2, 2}));

}  // namespace
}  // namespace tsumugi::test
