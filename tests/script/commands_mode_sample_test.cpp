// The sample's first branch names the hill with a telop: its band fades in
// over the scene, the name comes up glyph by glyph, both go again and the
// story returns to the text mode with its window.
#include <gtest/gtest.h>

#include "common/loop_flags.h"
#include "kit/kit.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

class SampleTelopTest : public EngineHarness {
 protected:
  SampleTelopTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("sample-telop");
  }

  CapturedFrame Frame() {
    Render();
    return platform.frames.back();
  }
};

bool Bright(uint32_t pixel) {
  return ((pixel >> 16) & 0xff) >= 200 && ((pixel >> 8) & 0xff) >= 200 && (pixel & 0xff) >= 200;
}

// Bright pixels where the name's glyphs stand.
int BrightGlyphPixels(const CapturedFrame& frame) {
  int bright = 0;
  for (int y = 56; y < 96; ++y)
    for (int x = 340; x < 460; ++x) bright += Bright(frame.at(x, y));
  return bright;
}

TEST_F(SampleTelopTest, TheFirstBranchShowsTheHillsCaption) {
  ASSERT_TRUE(Start().running);
  bool sawTelop = false;
  bool sawText = false;
  bool backToText = false;
  const LayerRecord& telop = LayerTable[LayerTelop];
  const LayerRecord& text = LayerTable[LayerMessageText];
  for (int turn = 0; turn < 4000 && QuitFlag.load() == 0 && !backToText; ++turn) {
    if (!Turns(1)) break;
    if (GameMode == ModeMenu) {
      HandleLeftClick(400, 528);  // start
      continue;
    }
    if (GameMode == ModeChoice2) {
      HandleLeftClick(400, 504);  // the first option
      continue;
    }
    if (GameMode == ModeTelop) {
      EXPECT_EQ(WindowButtonLock, 1);
      if (!sawTelop && telop.state != 0 && telop.alpha >= 200) {
        // The band, against the scene without it.
        sawTelop = true;
        const int32_t state = telop.state;
        const CapturedFrame with = Frame();
        LayerTable[LayerTelop].state = 0;
        const CapturedFrame without = Frame();
        LayerTable[LayerTelop].state = state;
        EXPECT_NE(with.at(250, 70), without.at(250, 70));
        EXPECT_EQ(with.at(250, 300), without.at(250, 300));
      }
      if (!sawText && telop.state == LayerStateShown && text.state == LayerStateShown &&
          text.speed == 4) {
        sawText = true;
        EXPECT_GT(BrightGlyphPixels(Frame()), 20);
        LayerTable[LayerTelop].state = 0;
        EXPECT_EQ(BrightGlyphPixels(Frame()), 0);
        LayerTable[LayerTelop].state = LayerStateShown;
      }
      continue;
    }
    if (sawText && GameMode == ModeText && telop.state == 0) {
      backToText = true;
      EXPECT_EQ(WindowButtonLock, 0);
    }
    if (ClickWaitCount == 1) HandleLeftClick(400, 300);
  }
  EXPECT_TRUE(sawTelop);
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(backToText);
  EXPECT_TRUE(platform.boxes.empty());
}

}  // namespace
}  // namespace tsumugi::test
