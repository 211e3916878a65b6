// The sample game on the running engine, frame by frame: a frame that
// differs from the one on the screen is handed to the device, a frame the
// same in every byte is not, and what stays on the screen is the frame as
// composed.
#include <gtest/gtest.h>

#include <functional>

#include "common/loop_flags.h"
#include "kit/sample_game.h"
#include "shell/pointer_input.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

class FramePipelineTest : public EngineHarness {
 protected:
  FramePipelineTest() {
    EXPECT_TRUE(kit::ReadSampleGame(TSUMUGI_SAMPLE_RECIPES, game));
    game.title = kit::UniqueTitle("frame-pipeline");
    // The title picture fades in, then the story starts without its menu.
    game.systemScripts = {"%SetBackGround(0,1);\n%LoadAdvScript(0);"};
  }

  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      if (!Turns(1)) return done();
    return done();
  }

  // One loop turn and one frame; true when the frame went to the device.
  bool TurnAndRender() {
    const int before = platform.presentations;
    EXPECT_TRUE(Turns(1));
    Render();
    return platform.presentations > before;
  }

  // Pixels of the frame on the screen that differ from the FrameBuffer.
  int MismatchesWithFrameBuffer() const {
    if (platform.frames.empty()) return -1;
    const CapturedFrame& shown = platform.frames.back();
    int mismatches = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        const uint8_t* p = FrameBuffer.data() + (static_cast<size_t>(599 - y) * 800 + x) * 3;
        const uint32_t composed = 0xff000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        if (shown.at(x, y) != composed) ++mismatches;
      }
    }
    return mismatches;
  }
};

TEST_F(FramePipelineTest, AFadeGoesToTheDeviceEveryFrameAndAStillSceneOnce) {
  ASSERT_TRUE(Start().running);
  const LayerRecord& background = LayerTable[LayerBackground];
  ASSERT_TRUE(RunUntil([&] { return background.state == LayerStateFadeIn; }, 100));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(TurnAndRender()) << "fade frame " << i;
  EXPECT_EQ(MismatchesWithFrameBuffer(), 0);

  // The story's first message, shown whole, waits for a click.
  ASSERT_TRUE(RunUntil([] { return ClickWaitCount == 1; }, 2000));
  // A picture blended at 255 over the last frame settles within a few frames.
  bool settled = false;
  for (int i = 0; i < 20 && !settled; ++i) settled = !TurnAndRender();
  ASSERT_TRUE(settled);
  const int presented = platform.presentations;
  for (int i = 0; i < 90; ++i) EXPECT_FALSE(TurnAndRender()) << "still frame " << i;
  EXPECT_EQ(platform.presentations, presented);
  EXPECT_EQ(MismatchesWithFrameBuffer(), 0);

  // The click passes the message; the next one is revealed frame by frame.
  HandleLeftClick(400, 300);
  ASSERT_TRUE(RunUntil([] { return ClickWaitCount == 0 && ScriptRunning == 0; }, 100));
  int changed = 0;
  for (int i = 0; i < 10; ++i) changed += TurnAndRender() ? 1 : 0;
  EXPECT_GE(changed, 5);
  EXPECT_EQ(MismatchesWithFrameBuffer(), 0);
}

}  // namespace
}  // namespace tsumugi::test
