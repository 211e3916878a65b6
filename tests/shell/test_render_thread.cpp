#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "shell/render_thread.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "test_presenter_fixture.h"

namespace tsumugi {
namespace {

using namespace std::chrono_literals;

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

}  // namespace
}  // namespace tsumugi
