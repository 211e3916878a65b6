#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/linux/clock.h"
#include "platform/linux/exe_folder.h"
#include "platform/linux/quit_signal.h"
#include "platform/linux/shell_open.h"
#include "platform/linux/volumes.h"
#include "platform/mixer.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/text.h"

namespace tsumugi {
namespace {

std::string ToUtf8(std::string_view cp932) { return Cp932ToUtf8(cp932); }

// Drivers that have nothing to show a box on.
bool IsHeadlessDriver(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "evdev") == 0;
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // Closing the window asks the game (which opens its confirmation box); it
  // must not turn into a quit by itself.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The engine minimises the full-screen window itself when it loses focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The click that activates the window is a click, as the game expects (it
  // guards the first 50 ms after activation itself).
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SIGTERM and SIGINT are ours: SDL would queue the quit only at its next
  // event pump, after the main thread's sleep; ours also wakes that sleep.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  InstallQuitSignals(presenter_.WakeFd());
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoReady_) videoError_ = SDL_GetError();
  eventsReady_ = videoReady_ || SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (videoReady_) {
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_ENABLE);
  }
}

SdlPlatform::~SdlPlatform() {
  ForgetQuitWake(presenter_.WakeFd());
  audio_.Finish();
  DestroyMainWindow();
  presenter_.ReleaseDevice();
  instanceLock_.Release();
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  else if (eventsReady_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

uint32_t SdlPlatform::NowMs() { return MonotonicMs(); }

LocalDateTime SdlPlatform::LocalTime() { return LocalTimeNow(); }

bool SdlPlatform::OpenAudioOutput() { return audio_.Open(AudioMixer()); }

void SdlPlatform::SleepMs(uint32_t ms) { presenter_.SleepPresenting(ms); }

// ---- window -----------------------------------------------------------------

bool SdlPlatform::CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight) {
  if (!videoReady_) {
    std::fprintf(stderr, "tsumugi: no video: %s\n", videoError_.c_str());
    return false;
  }
  DestroyMainWindow();
  const int width = clientWidth > 0 ? clientWidth : 1;
  const int height = clientHeight > 0 ? clientHeight : 1;
  // Made hidden: the game shows it when start-up has placed it.
  window_ = SDL_CreateWindow(ToUtf8(titleCp932).c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    std::fprintf(stderr, "tsumugi: SDL: %s\n", SDL_GetError());
    return false;
  }
  minimized_ = false;
  fullScreen_ = false;
  bordered_ = true;
  SDL_StopTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  presenter_.SetWindow(window_);
  return true;
}

void SdlPlatform::DestroyMainWindow() {
  if (window_ == nullptr) return;
  presenter_.SetWindow(nullptr);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
}

void SdlPlatform::SetWindowTitle(std::string_view titleCp932) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, ToUtf8(titleCp932).c_str());
}

void SdlPlatform::ShowMainWindow(ShowCommand command) {
  if (window_ == nullptr) return;
  switch (command) {
    case ShowCommand::Show:
      SDL_ShowWindow(window_);
      break;
    case ShowCommand::Restore:
      SDL_ShowWindow(window_);
      SDL_RestoreWindow(window_);
      minimized_ = false;
      break;
    case ShowCommand::Minimize:
      SDL_MinimizeWindow(window_);
      minimized_ = true;
      break;
    case ShowCommand::Hide:
      SDL_HideWindow(window_);
      break;
  }
  presenter_.RequestRedraw();
}

void SdlPlatform::SetWindowPlacement(const WindowPlacement& placement) {
  if (window_ == nullptr) return;
  // The engine sizes the outer window from the frame metrics; take them off
  // again and put the client area where it would lie inside that frame.
  const SystemMetrics metrics{};
  int width = placement.outerWidth - 2 * metrics.dialogFrameX;
  int height = placement.outerHeight - 2 * metrics.dialogFrameY - metrics.captionHeight;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  SDL_SetWindowSize(window_, width, height);
  SDL_SetWindowPosition(window_, placement.x + metrics.dialogFrameX,
                        placement.y + metrics.dialogFrameY + metrics.captionHeight);
  presenter_.RequestRedraw();
}

WindowPlacement SdlPlatform::GetWindowPlacement() const {
  WindowPlacement placement;
  if (window_ == nullptr) return placement;
  const SystemMetrics metrics{};
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  placement.x = x - metrics.dialogFrameX;
  placement.y = y - metrics.dialogFrameY - metrics.captionHeight;
  placement.outerWidth = width + 2 * metrics.dialogFrameX;
  placement.outerHeight = height + 2 * metrics.dialogFrameY + metrics.captionHeight;
  return placement;
}

void SdlPlatform::SetWindowCaption(bool caption) {
  bordered_ = caption;
  if (window_ != nullptr) SDL_SetWindowBordered(window_, caption ? SDL_TRUE : SDL_FALSE);
}

void SdlPlatform::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  if (window_ == nullptr) return;
  // The desktop's own mode: the canvas is letterboxed into it, the display
  // mode is never switched.
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateKeyboardGrab();
  presenter_.RequestRedraw();
}

void SdlPlatform::FocusMainWindow() {
  if (window_ != nullptr) SDL_RaiseWindow(window_);
}

DesktopSize SdlPlatform::GetDesktopSize() {
  if (!videoReady_) return {800, 600};
  int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (display < 0) display = 0;
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return {800, 600};
  return {mode.w, mode.h};
}

void SdlPlatform::SetKeyHook(KeyHookProc hook) {
  keyHook_ = hook;
  UpdateKeyboardGrab();
}

void SdlPlatform::UpdateKeyboardGrab() {
  // Grabbed only while the game's hook is there to answer the system keys;
  // without it the desktop keeps them.
  if (window_ == nullptr) return;
  SDL_SetWindowKeyboardGrab(window_, fullScreen_ && keyHook_ != nullptr ? SDL_TRUE : SDL_FALSE);
}

// ---- message boxes, shell, volumes, lock ------------------------------------

void SdlPlatform::ShowMessageBox(std::string_view captionCp932, std::string_view textCp932,
                                 BoxIcon icon, bool owned) {
  // The window may be used as the parent only on its own thread.
  SDL_Window* parent = owned && presenter_.IsMainThread() ? window_ : nullptr;
  const bool displayUsable = videoReady_ && !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
  ShowBoxOrPrint(parent, displayUsable, ToUtf8(captionCp932), ToUtf8(textCp932), icon);
}

bool SdlPlatform::ShellOpen(std::string_view target, ShellVerb verb) {
  return OpenWithDesktop(target, verb);
}

std::vector<MountedVolume> SdlPlatform::ListVolumes() { return ListMountedVolumes(); }

bool SdlPlatform::AcquireInstanceLock(std::string_view name) {
  std::lock_guard<std::mutex> guard(lockMutex_);
  return instanceLock_.Acquire(name);
}

void SdlPlatform::ReleaseInstanceLock() {
  std::lock_guard<std::mutex> guard(lockMutex_);
  instanceLock_.Release();
}

std::string SdlPlatform::ExecutableFolder() { return ExecutableFolderPath(); }

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace tsumugi
