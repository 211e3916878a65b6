// The frame tick's steps that write the BackgroundPicture (the rule wipe and
// the slide show) wait for RenderLock: while another thread holds it, the
// step writes nothing, and it finishes once the lock is free.
//
// Only the passing side depends on the lock: a step that waits for it can
// never write early, however slowly the threads run. A step that did not
// wait would almost always have written within the pause and fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "common/render_lock.h"
#include "screen/slide_rule.h"
#include "screen/transition.h"
#include "shell/frame_update.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/run_state.h"
#include "state/screen_layout.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 2;
constexpr size_t kBytes = kWidth * kHeight * 3;
constexpr uint8_t kOld = 10;
constexpr uint8_t kNew = 200;

class FrameTickLockTest : public test::HeadlessTest {
 protected:
  FrameTickLockTest() {
    ScreenWidth = kWidth;
    ScreenHeight = kHeight;
    for (PictureBuffer* b : {&BackgroundPicture, &TransitionPicture, &LayerPictureA,
                             &LayerPictureAMask, &RulePicture, &FrameBuffer})
      b->assign(kBytes + 8, 0);
    TransitionMask.assign(kWidth * kHeight * 4 + 10000, 0);
    std::fill(BackgroundPicture.begin(), BackgroundPicture.end(), kOld);
    std::fill(RulePicture.begin(), RulePicture.end(), 255);  // every pixel is reached at once
  }

  static bool BackgroundIs(uint8_t value) {
    return std::all_of(BackgroundPicture.begin(), BackgroundPicture.begin() + kBytes,
                       [value](uint8_t b) { return b == value; });
  }

  // Runs the step on a second thread while this one holds RenderLock.
  void ExpectStepWaitsForTheLock(const std::function<void()>& step) {
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread tick;
    {
      RenderLockGuard lock(RenderLock);
      tick = std::thread([&] {
        started = true;
        step();
        done = true;
      });
      while (!started) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      EXPECT_FALSE(done.load());
      EXPECT_TRUE(BackgroundIs(kOld));
    }
    tick.join();
    EXPECT_TRUE(done.load());
    EXPECT_TRUE(BackgroundIs(kNew));
  }
};

TEST_F(FrameTickLockTest, TheRuleWipeWaitsForTheRenderLock) {
  std::fill(TransitionPicture.begin(), TransitionPicture.end(), kNew);
  LayerRecord& wipe = LayerTable[LayerRuleTransition];
  wipe = {};
  wipe.state = RuleKindHard;
  wipe.alpha = 255;
  wipe.speed = 100;
  WaitLayer = LayerRuleTransition;
  ScriptRunning = 0;
  ExpectStepWaitsForTheLock([] { StepTransition(); });
  EXPECT_EQ(wipe.alpha, 155);
}

TEST_F(FrameTickLockTest, TheSlideShowWipeWaitsForTheRenderLock) {
  std::fill(LayerPictureA.begin(), LayerPictureA.end(), kNew);
  LayerRecord& show = LayerTable[LayerOverlay];
  show = {};
  show.state = SlideShowWipe;
  show.x = 3;
  show.imageId = 1;
  show.width = 0;  // no interval
  show.height = static_cast<int32_t>(platform.clock);
  show.speed = 100;
  show.alpha = 255;
  SlideShowRunning = 1;
  platform.clock += 1;
  ExpectStepWaitsForTheLock([] { UpdateTimedVisuals(); });
  EXPECT_EQ(show.alpha, 155);
}

}  // namespace
}  // namespace tsumugi
