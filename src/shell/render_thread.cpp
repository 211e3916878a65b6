#include "shell/render_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "shell/presenter.h"
#include "state/game_mode.h"
#include "state/pictures.h"
#include "system/render_dispatch.h"

namespace tsumugi {
namespace {

constexpr uint32_t kRenderPeriodMs = 33;
constexpr auto kLockTry = std::chrono::milliseconds(5);
constexpr auto kDisabledPoll = std::chrono::milliseconds(1);

std::thread renderThread;
std::atomic<bool> stopRequested{false};
std::atomic<bool> threadRunning{false};
std::atomic<std::thread::id> renderThreadId{};
// The thread sleeps on this so that a stop request wakes it at once.
std::mutex sleepMutex;
std::condition_variable sleepWake;

// Sleeps up to `duration` of real time; false when a stop was requested.
template <class Duration>
bool SleepUnlessStopped(Duration duration) {
  std::unique_lock<std::mutex> lock(sleepMutex);
  return !sleepWake.wait_for(lock, duration, [] { return stopRequested.load(); });
}

// Steps 3 and 4 of a turn; RenderLock is held. The frame is handed over by
// EndPresentFrame once the lock is released.
void ComposeAndPresent() {
  RenderDispatch();
  // Rendering may have been switched off while the frame was composed (a
  // deactivation): that frame is dropped, except the full-screen movie's.
  if (RenderEnabled.load() == 1 || GameMode == ModeFullScreenMovie) BeginPresentFrame(FrameBuffer);
}

}  // namespace

void RenderOneFrame() {
  if (RenderEnabled.load() == 0) return;
  {
    RenderLockGuard guard(RenderLock);
    ComposeAndPresent();
  }
  EndPresentFrame();
}

void RenderThreadMain() {
  // The 1 ms timer resolution this loop relies on is what Linux gives anyway.
  while (!stopRequested.load()) {
    if (RenderEnabled.load() == 0) {
      SleepUnlessStopped(kDisabledPoll);
      continue;
    }
    // Asked with a timeout so that a stop request is seen while the main
    // thread holds the lock; a thread already waiting for it goes first, so
    // frames that take the whole period never shut the main thread out.
    if (!RenderLock.TryLockForFrame(kLockTry)) continue;
    const uint32_t t0 = Os().NowMs();
    ComposeAndPresent();
    RenderLock.unlock();
    EndPresentFrame();
    // Unsigned difference: right across the wrap of the millisecond counter.
    const uint32_t elapsed = Os().NowMs() - t0;
    if (elapsed < kRenderPeriodMs)
      SleepUnlessStopped(std::chrono::milliseconds(kRenderPeriodMs - elapsed));
  }
}

void StartRenderThread() {
  if (!Os().RunsRenderThread() || renderThread.joinable()) return;
  stopRequested.store(false);
  threadRunning.store(true);
  renderThread = std::thread([] {
    renderThreadId.store(std::this_thread::get_id());
    RenderThreadMain();
    threadRunning.store(false);
  });
}

void StopRenderThread() {
  if (!renderThread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(sleepMutex);
    stopRequested.store(true);
  }
  sleepWake.notify_all();
  renderThread.join();
  renderThreadId.store(std::thread::id());
}

bool IsRenderThreadRunning() { return threadRunning.load(); }

bool OnRenderThread() { return std::this_thread::get_id() == renderThreadId.load(); }

}  // namespace tsumugi
