// Activation and deactivation of the main window. An inactive window runs
// no frame tick, composes nothing and has no keyboard hook; in a window the
// music is muted meanwhile, and a full-screen window that loses the focus
// goes back to a window and is minimised.
#include "common/loop_flags.h"
#include "common/render_lock.h"
#include "media/sound_device.h"
#include "media/texture_movie.h"
#include "platform/platform.h"
#include "shell/desktop_size.h"
#include "shell/keyboard_hook.h"
#include "shell/pointer_input.h"
#include "shell/presenter.h"
#include "shell/startup.h"
#include "shell/wide_mode.h"
#include "shell/window_proc.h"
#include "state/game_mode.h"
#include "state/presentation.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace tsumugi {
namespace {

void ActivateWindowed() {
  RenderEnabled = 1;
  Os().SleepMs(kActivationSettleMs);
  RunState = 1;
  MuteBgmWhileInactive(true);
  // The hover changes what the render thread draws.
  RenderLockGuard lock(RenderLock);
  PollMouseHover();
  StartClickGuard();
  InstallKeyboardHook();
  // A desktop left at another size than at start-up sends the game back into
  // full screen.
  const DesktopSize desktop = Os().GetDesktopSize();
  if (desktop.width != DesktopWidth || desktop.height != DesktopHeight) {
    UserSettings.FullScreen = 1;
    const bool scaled = UserSettings.WideFullScreen != 0 && !IsWideModeBlocked();
    SetPresenterMode(false, scaled, scaled ? 1280.0f : 800.0f, scaled ? 720.0f : 600.0f);
  }
  RecoverDirect3DDevice();
}

void DeactivateWindowed() {
  RenderEnabled = 0;
  RemoveKeyboardHook();
  RunState = 0;
  EnterKeyReleased = 1;
  MuteBgmWhileInactive(false);
  Os().ResetCursor();
}

void ActivateFullScreen() {
  RenderLockGuard lock(RenderLock);
  RenderEnabled = 1;
  RunState = 1;
  Os().FocusMainWindow();
  RecoverDirect3DDevice();
  InstallKeyboardHook();
  if (GameMode == ModeMovie) SetWindowsKeyLock(true);
}

void DeactivateFullScreen() {
  RenderLockGuard lock(RenderLock);
  RenderEnabled = 0;
  RunState = 0;
  RemoveKeyboardHook();
  ReturnToWindow(true);
  if (GameMode == ModeMovie) StopTextureMovie();
}

}  // namespace

void ReturnToWindow(bool minimize, float width, float height) {
  RenderLockGuard lock(RenderLock);
  // The setting itself is cleared: the saved settings then say windowed.
  UserSettings.FullScreen = 0;
  SetPresenterMode(true, false, width, height);
  Os().SetWindowCaption(true);
  Os().FocusMainWindow();
  Os().SetWindowPlacement(
      {WindowedRect.x, WindowedRect.y, WindowedRect.width, WindowedRect.height});
  Os().ShowMainWindow(ShowCommand::Show);
  if (minimize) Os().ShowMainWindow(ShowCommand::Minimize);
}

void EnterFullScreen(bool scaled, float width, float height) {
  RenderLockGuard lock(RenderLock);
  ReadDesktopSize();
  if (scaled) SetPresenterMode(false, true, kScaledWidth, kScaledHeight);
  else SetPresenterMode(false, false, width, height);
}

void ActivateMainWindow(bool active) {
  if (UserSettings.FullScreen == 0) {
    if (active) ActivateWindowed();
    else DeactivateWindowed();
  } else {
    if (active) ActivateFullScreen();
    else DeactivateFullScreen();
  }
}

}  // namespace tsumugi
