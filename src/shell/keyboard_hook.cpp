#include "shell/keyboard_hook.h"

#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "media/texture_movie.h"
#include "shell/presenter.h"
#include "shell/window_proc.h"
#include "state/layers.h"
#include "state/presentation.h"
#include "state/settings.h"

namespace tsumugi {

namespace {

bool WindowsKeyHeld() { return Os().IsKeyDown(VkLWin) || Os().IsKeyDown(VkRWin); }

// Back to the 800x600 window; the next activation resumes the tick and the
// rendering.
void LeaveFullScreen(bool minimize) {
  RenderLockGuard lock(RenderLock);
  RunState = 0;
  RenderEnabled = 0;
  ReturnToWindow(minimize);
}

// The movie layer is cleared with the movie, so that the presenter stops
// drawing the movie texture and the movie mode knows no movie is loaded.
void StopMovieUnderLock() {
  RenderLockGuard lock(RenderLock);
  StopTextureMovie();
  LayerTable[LayerMovie].state = 0;
}

// In a window only Windows+L is looked at: the window makes way for the
// lock screen.
bool WindowedHook(const PlatformEvent& e, bool down) {
  if (e.key != 'L' || !WindowsKeyHeld()) return false;
  if (WindowsKeyLock == 0) {
    if (down) Os().ShowMainWindow(ShowCommand::Minimize);
    return false;
  }
  if (down) {
    RenderLockGuard lock(RenderLock);
    StopMovieUnderLock();
    CreateMovieTexture(512, 256);
    Os().ShowMainWindow(ShowCommand::Minimize);
  }
  return true;
}

bool FullScreenHook(const PlatformEvent& e, bool down) {
  const bool alt = Os().IsKeyDown(VkMenu);
  const bool win = WindowsKeyHeld();
  const int key = e.key;
  if (key == VkTab && alt) return true;
  if (key == VkLWin || key == VkRWin) {
    if (WindowsKeyLock == 0 && down) LeaveFullScreen(true);
    return true;
  }
  if (win && (key == VkTab || key == 'D' || key == 'M')) {
    if (down) LeaveFullScreen(true);
    return false;
  }
  if (win && key == 'L') {
    if (WindowsKeyLock != 0 && down) {
      StopMovieUnderLock();
      LeaveFullScreen(true);
    }
    return true;
  }
  if (win && (key == 'E' || key == 'R' || key == 'F' || key == VkF1 || key == VkPause)) {
    if (WindowsKeyLock != 0) {
      if (down) {
        StopMovieUnderLock();
        LeaveFullScreen(false);
      }
      return true;
    }
    if (down) LeaveFullScreen(true);
    return false;
  }
  if (key == VkEscape && (Os().IsKeyDown(VkControl) || alt)) return true;
  return false;
}

}  // namespace

bool KeyboardHookProc(const PlatformEvent& keyEvent) {
  const bool down = keyEvent.kind == EventKind::KeyDown;
  if (UserSettings.FullScreen == 0) return WindowedHook(keyEvent, down);
  return FullScreenHook(keyEvent, down);
}

bool InstallKeyboardHook() {
  WindowsKeyLock = 0;
  Os().SetKeyHook(&KeyboardHookProc);
  return true;
}

bool RemoveKeyboardHook() {
  Os().SetKeyHook(nullptr);
  return true;
}

}  // namespace tsumugi
