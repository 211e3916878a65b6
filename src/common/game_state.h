// The state every subsystem shares through the shell: the game mode, the loop
// flags and the one lock.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tsumugi {

// GameMode values. Modes not listed (26, 36-39, 42, 44-49, 57, 69, above 70)
// have no handler of their own, though a script can set any value.
enum GameModeValue : int32_t {
  ModeText = 0,
  ModeTextFree = 1,
  ModeMenu = 2,
  ModeMenuAlt = 3,
  ModeListMenu = 4,
  ModeWindowHidden = 5,
  ModeHistoryView = 6,
  ModeScriptOnly = 7,
  ModeLoading = 8,
  ModeChoice2 = 9,
  ModeChoice3 = 10,
  ModeChoice4 = 11,
  ModeButtonPanel = 12,
  ModeButtonPanelFree = 13,
  ModeFlagMenu = 14,
  ModeCounterMenu = 15,
  ModeFlagMenuAlt = 16,
  ModeExtrasMenu = 17,
  ModeMenuStill = 18,
  ModeMenuJump = 19,
  ModeListJump = 20,
  ModeTelop = 21,
  ModeTextPlain = 22,
  ModeSceneViewer = 23,
  ModeWaitClick = 24,
  ModeMovie = 25,
  ModeTimedWait = 27,
  ModeChoiceWindow = 28,
  ModeChoiceWindowAlt = 29,
  ModeCrossMenu = 30,
  ModeCrossMenuJump = 31,
  ModeCrossMenuAlt = 32,
  ModeChoice2Free = 33,
  ModeChoice3Free = 34,
  ModeChoice4Free = 35,
  ModeTempMovie = 40,
  ModeTempMovieAlt = 41,
  ModePartsEffect = 43,
  ModeOptions = 50,
  ModeSaveScreen = 51,
  ModeLoadScreen = 52,
  ModeFullScreenMovie = 53,
  ModeChartIntro = 54,
  ModeChart = 55,
  ModeChartAlt = 56,
  ModeChartFadeOut = 58,
  ModeChartExit = 59,
  ModeFullLog = 60,
  ModeModeEx = 61,
  ModeModeExStill = 62,
  ModeCustomSelect = 63,
  ModeCustomMenu = 64,
  ModeRChartIntro = 65,
  ModeRChartAnimate = 66,
  ModeRChart = 67,
  ModeRChartLeave = 68,
  ModeConfirm = 70,
};

// Written under RenderLock; the render thread reads it under the lock.
extern int32_t GameMode;
extern int32_t SavedGameMode;

// Loop flags, read without the lock.
extern std::atomic<int32_t> RunState;      // 1: active, the loop runs frame ticks
extern std::atomic<uint8_t> RenderEnabled; // 1: the render thread composes and presents
extern std::atomic<int32_t> QuitFlag;      // non-zero: the message loop ends
extern uint8_t Direct3DFlag;               // set once the presenter exists

// The one lock of the program: re-entrant, held by the render thread for each
// whole frame and by the main thread around every change it reads.
// The render thread asks for it with a timeout so that it can see its stop
// flag while the main thread holds the lock (the thread is joined then).
//
// The mutex itself is not fair: a render thread whose frames take the whole
// period takes it again the moment it lets go, and a thread blocked in lock()
// could wait for ever. So a blocked locker counts itself as waiting, and the
// render thread asks through TryLockForFrame, which lets every waiter in first.
class RenderLockType {
 public:
  void lock() {
    if (mutex_.try_lock()) return;
    waiters_.fetch_add(1);
    mutex_.lock();
    waiters_.fetch_sub(1);
  }
  void unlock() { mutex_.unlock(); }
  bool try_lock() { return mutex_.try_lock(); }
  // For a frame: false when the lock stayed taken, or other threads kept
  // waiting for it, until the timeout. Measured on the system clock: a
  // steady-clock wait becomes a lock call that ThreadSanitizer does not see,
  // and a short timeout does not mind a clock step.
  template <class Duration>
  bool TryLockForFrame(const Duration& timeout) {
    const auto deadline = std::chrono::system_clock::now() + timeout;
    while (waiters_.load() != 0) {
      if (std::chrono::system_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return mutex_.try_lock_until(deadline);
  }

 private:
  std::recursive_timed_mutex mutex_;
  std::atomic<int> waiters_{0};
};
extern RenderLockType RenderLock;
using RenderLockGuard = std::lock_guard<RenderLockType>;

}  // namespace tsumugi
