// The sample game's story on the running engine, played to its end by clicks:
// each message is shown whole by one click and passed by the next; the
// speakers' name plates come from the sample's plate archive.
#include <gtest/gtest.h>

#include "common/loop_flags.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/messages.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

class SampleStoryTest : public EngineHarness {
 protected:
  SampleStoryTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("sample-story");
  }
};

TEST_F(SampleStoryTest, TellsTheStoryWithNamePlatesAndEndsAfterTheLastClick) {
  ASSERT_TRUE(Start().running);
  const LayerRecord& text = LayerTable[LayerMessageText];
  int messages = 0;
  int named = 0;
  for (int turn = 0; turn < 3000 && QuitFlag.load() == 0; ++turn) {
    if (!Turns(1)) break;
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
  EXPECT_EQ(messages, 5);
  EXPECT_EQ(named, 5);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(Stop(), kExitOk);
}

}  // namespace
}  // namespace tsumugi::test
