// The per-frame updates inside the real frame tick: a started engine on the
// headless backend, loop turns on the virtual clock.
#include <gtest/gtest.h>

#include "common/render_lock.h"
#include "state/game_mode.h"
#include "state/layers.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "support/engine_harness.h"

namespace tsumugi {
namespace {

class FrameTickUpdates : public test::EngineHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Start().running);
    ASSERT_TRUE(Turns(3));  // past the start-up's own messages and script
  }
  // A fade of the message window that the script waits on.
  void StartWindowFade() {
    RenderLockGuard lock(RenderLock);
    LayerRecord& window = LayerTable[LayerMessageWindow];
    window.state = LayerStateFadeIn;
    window.alpha = 0;
    window.speed = StandardFadeSpeeds[0];
    TransitionStart = platform.clock;
    WaitLayer = LayerMessageWindow;
    ScriptRunning = 0;
    GameMode = ModeScriptOnly;
  }
};

TEST_F(FrameTickUpdates, EachTickStepsTheRunningFade) {
  StartWindowFade();
  ASSERT_TRUE(Turns(4));
  const LayerRecord& window = LayerTable[LayerMessageWindow];
  EXPECT_EQ(window.state, LayerStateFadeIn);
  EXPECT_GT(window.alpha, 0);
  EXPECT_LT(window.alpha, 255);
  EXPECT_EQ(WaitLayer, LayerMessageWindow);
}

TEST_F(FrameTickUpdates, WithoutEffectsTheFadeEndsInTheNextTick) {
  UserSettings.EffectFlag = 1;
  StartWindowFade();
  ASSERT_TRUE(Turns(1));
  const LayerRecord& window = LayerTable[LayerMessageWindow];
  EXPECT_EQ(window.state, LayerStateShown);
  EXPECT_EQ(window.alpha, 255);
  EXPECT_EQ(WaitLayer, 0);
}

}  // namespace
}  // namespace tsumugi
