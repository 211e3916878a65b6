// The message window and the text origin after start-up, at both screen
// sizes: the layer records hold the screen's layout before any return to the
// title, so the first message is drawn at the origin inside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "kit/kit.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

struct StartupLayout {
  bool wide;
  int width, height;
  int32_t windowHeight;  // LayerMessageWindow rows from the bottom
  int32_t textX, textY;  // LayerMessageText origin, y up from the bottom edge
  int glyphRows;         // rows of each text cell drawn
  int cell;              // cell side in the text sheets
};

class StartupLayoutTest : public EngineHarness,
                          public ::testing::WithParamInterface<StartupLayout> {
 protected:
  StartupLayoutTest() {
    game.title = kit::UniqueTitle("startup-layout");
    game.wide = GetParam().wide;
    game.systemScripts = {"%LoadAdvScript(1);"};
    // No font position and no return to the title before the message.
    game.storyScripts = {"%Game_END(0);",
                         "%SetMode(0);%SetMessage(255,255,255,0,0,\"■\");%MoveAll(1);"
                         "%Game_END(0);"};
  }

  bool RunUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit && !done(); ++i)
      if (!Turns(1)) break;
    return done();
  }
};

TEST_P(StartupLayoutTest, LayerRecordsHoldTheLayoutAndTheFirstMessageStandsAtTheOrigin) {
  const StartupLayout layout = GetParam();
  ASSERT_TRUE(Start().running);
  EXPECT_EQ(LayerTable[LayerMessageWindow].height, layout.windowHeight);
  EXPECT_EQ(LayerTable[LayerMessageText].x, layout.textX);
  EXPECT_EQ(LayerTable[LayerMessageText].y, layout.textY);

  const LayerRecord& text = LayerTable[LayerMessageText];
  ASSERT_TRUE(RunUntil([&] { return ClickWaitCount == 1; }));
  ASSERT_EQ(text.speed, 1);
  // The message keeps the height of the start-up; x is the message's own.
  EXPECT_EQ(text.y, layout.textY);
  Render();
  ASSERT_FALSE(platform.frames.empty());
  const CapturedFrame& frame = platform.frames.back();
  ASSERT_EQ(frame.width, layout.width);
  ASSERT_EQ(frame.height, layout.height);

  // Every lit pixel of the otherwise black scene belongs to the one glyph.
  int top = frame.height, bottom = -1, left = frame.width, right = -1;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if ((frame.at(x, y) & 0xffffff) != 0) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "no glyph drawn";
  const int cellTop = layout.height - 2 - layout.textY - layout.glyphRows;
  EXPECT_GE(top, cellTop);
  EXPECT_LT(bottom, cellTop + layout.glyphRows);
  EXPECT_GE(left, text.x - 1);
  EXPECT_LT(right, text.x - 1 + layout.cell);
  // Inside the window's band, well above the bottom edge.
  EXPECT_GE(top, layout.height - layout.windowHeight);
  EXPECT_LT(bottom, layout.height - layout.textY);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, StartupLayoutTest,
                         ::testing::Values(StartupLayout{true, 800, 600, 166, 101, 88, 32, 32},
                                           StartupLayout{false, 640, 480, 100, 55, 62, 20, 24}),
                         [](const auto& info) { return info.param.wide ? "Wide" : "Narrow"; });

}  // namespace
}  // namespace tsumugi::test
