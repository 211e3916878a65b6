// The engine with its render thread running, as in the program: frame ticks,
// the script and the clicks of the click road on this thread while the render
// thread composes and presents beside it. The script must reach its end;
// under ThreadSanitizer a change of shared state made outside RenderLock (the
// click-wait count a click leaves, a layer state, the mode) ends the test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/render_lock.h"
#include "platform/platform.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"
#include "state/run_state.h"
#include "state/script_position.h"
#include "state/variables.h"
#include "support/engine_harness.h"

namespace tsumugi::test {
namespace {

using namespace std::chrono_literals;

// The clock without the headless platform's mutex, as the real clock has
// none: a lock taken by both threads at every reading of the time would
// order their accesses and hide the very races looked for here.
class LivePlatform : public HeadlessPlatform {
 public:
  uint32_t NowMs() override { return now_.load(std::memory_order_relaxed); }
  void SleepMs(uint32_t ms) override { now_.fetch_add(ms, std::memory_order_relaxed); }
  // The presenter asks for the device once a frame, after the frame is
  // composed, whether or not an unchanged frame goes on to the screen.
  bool HasDevice() const override {
    if (OnRenderThread()) composed.fetch_add(1, std::memory_order_relaxed);
    return HeadlessPlatform::HasDevice();
  }
  mutable std::atomic<int> composed{0};

 private:
  std::atomic<uint32_t> now_{kClockStart};
};

class LiveRenderTest : public EngineHarness {
 protected:
  LiveRenderTest() {
    SetPlatform(&live);
    live.runRenderThread = true;
  }
  // The platform goes with this fixture, so the engine is stopped first.
  ~LiveRenderTest() override { Stop(); }

  // One loop turn, then a frame composed after it: the render thread reads
  // what the turn left, before the next turn takes the lock again.
  bool TurnBesideAFrame() {
    if (!Turns(1)) return false;
    const int before = live.composed.load(std::memory_order_relaxed);
    for (int i = 0; i < 2000; ++i) {
      if (live.composed.load(std::memory_order_relaxed) > before) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  bool Waiting() const { return ClickWaitCount > 0 && ScriptRunning == 0; }

  // The click is a turn of its own, the way the event pump hands it over.
  void Click() {
    live.PushEvent({EventKind::LButtonDown});
    live.PushEvent({EventKind::LButtonUp});
    TurnBesideAFrame();
    TurnBesideAFrame();
  }

  LivePlatform live;
};

TEST_F(LiveRenderTest, TheClickRoadRunsToTheEndBesideTheRenderThread) {
  // Two clicks for the first wait: the first one leaves the count at 1.
  game.systemScripts = {"%LoadAdvScript(0);"};
  game.storyScripts = {
      "%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(2,0);%SetFlag(1);"
      "%SetMessage(255,255,255,0,0,\"はじめまして\");%MoveAll(1,0);%SetFlag(2);%MoveAll(1,0);"};
  ASSERT_TRUE(Start().running);
  {
    RenderLockGuard lock(RenderLock);
    GameMode = ModeText;
  }

  int answers = 0;
  for (int turn = 0; turn < 400 && GameFlags[2] == 0; ++turn) {
    ASSERT_TRUE(TurnBesideAFrame()) << "no frame came beside the loop";
    if (Waiting()) {
      Click();
      ++answers;
    }
  }
  EXPECT_EQ(GameFlags[1], 1);
  EXPECT_EQ(GameFlags[2], 1) << "the script did not reach its end";
  EXPECT_EQ(MessageIndex, 2);
  // Each click counted once: two for the first wait, one for the second.
  EXPECT_EQ(answers, 3);
}

}  // namespace
}  // namespace tsumugi::test
