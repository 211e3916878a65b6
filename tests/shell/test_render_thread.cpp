#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "system/render_dispatch.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

using namespace std::chrono_literals;

// Polls for up to ten seconds.
bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return done();
}

// A frame that takes longer than the period: the thread paces itself by the
// platform clock, which this moves on by 40 ms, so the next frame follows at
// once. It also holds the lock for a while in real time, so that a thread
// asking for the lock nearly always finds it taken.
std::atomic<int> longFrames{0};
void LongFrame() {
  longFrames.fetch_add(1);
  static_cast<HeadlessPlatform&>(Os()).AdvanceMs(40);
  std::this_thread::sleep_for(2ms);
}

class RenderThread : public test::PresenterTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateDirect3DDevice(800, 600, true), 0);
    FrameBuffer = kit::Picture(800, 600, {10, 20, 30}).bgr;
    GameMode = ModeText;
  }
  ~RenderThread() override { StopRenderThread(); }

  // The thread hands its frames over after releasing RenderLock, so they are
  // read under the platform's own lock.
  int PresentedFrames() { return platform.PresentationCount(); }

  bool WaitForFrames(int count) {
    for (int i = 0; i < 500; ++i) {
      if (PresentedFrames() >= count) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
};

TEST_F(RenderThread, IsNotStartedWhereTheTestsRenderThemselves) {
  StartRenderThread();
  EXPECT_FALSE(IsRenderThreadRunning());
}

TEST_F(RenderThread, RendersOnItsOwnOnceEnabledAndJoinsWhileTheLockIsHeld) {
  platform.runRenderThread = true;
  RenderEnabled = 0;
  StartRenderThread();
  ASSERT_TRUE(IsRenderThreadRunning());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(PresentedFrames(), 0);

  RenderEnabled = 1;
  ASSERT_TRUE(WaitForFrames(1));
  EXPECT_EQ(platform.NewestFrame().at(0, 0), 0xff1e140au);
  // A new picture is shown by the next frame.
  {
    RenderLockGuard guard(RenderLock);
    FrameBuffer = kit::Picture(800, 600, {40, 50, 60}).bgr;
  }
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_EQ(platform.NewestFrame().at(799, 599), 0xff3c3228u);

  // Stopping while this thread holds the lock: the thread sees its flag
  // between its tries for the lock and ends.
  RenderLock.lock();
  std::future<void> stopped = std::async(std::launch::async, [] { StopRenderThread(); });
  const bool joined = stopped.wait_for(10s) == std::future_status::ready;
  RenderLock.unlock();
  EXPECT_TRUE(joined);
  stopped.wait();
  EXPECT_FALSE(IsRenderThreadRunning());
}

// On a slow machine every frame takes the whole period. The main thread must
// still get the lock between two frames, or the tick and the quit request
// would wait for ever.
TEST_F(RenderThread, FramesLongerThanThePeriodStillLetTheMainThreadIn) {
  platform.runRenderThread = true;
  RenderEnabled = 1;
  SetComposeOverrideForTest(&LongFrame);
  StartRenderThread();
  ASSERT_TRUE(WaitUntil([] { return longFrames.load() >= 2; }));

  // A thread shut out for good is let in by stopping the renderer, so that
  // the failure shows instead of hanging.
  constexpr int kGiveUpAfterFrames = 200;
  std::atomic<bool> finished{false};
  std::atomic<bool> gaveUp{false};
  std::thread watchdog([&] {
    const int start = longFrames.load();
    WaitUntil([&] { return finished.load() || longFrames.load() - start >= kGiveUpAfterFrames; });
    if (!finished.load()) {
      gaveUp = true;
      StopRenderThread();
    }
  });

  std::vector<int> framesBeforeEntry;
  for (int ask = 0; ask < 10 && !gaveUp.load(); ++ask) {
    const int before = longFrames.load();
    RenderLock.lock();
    framesBeforeEntry.push_back(longFrames.load() - before);
    RenderLock.unlock();
    // Ask again only once the next long frame is under way.
    const int now = longFrames.load();
    WaitUntil([&] { return longFrames.load() > now || gaveUp.load(); });
  }
  finished = true;
  watchdog.join();

  EXPECT_FALSE(gaveUp.load());
  // The frame running when it asked, and at most one that began just then.
  for (int frames : framesBeforeEntry) EXPECT_LE(frames, 2);
}

}  // namespace
}  // namespace tsumugi
