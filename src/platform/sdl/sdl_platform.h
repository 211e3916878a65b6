// The real backend: SDL2 for the window, events, presentation and message
// boxes; Linux services for the clock, the shell opener, the volumes and the
// single-instance lock. Works with SDL's dummy video driver too: the window
// then exists only inside SDL, frames are composed but not shown, and message
// boxes go to stderr.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <memory>
#include <mutex>
#include <string>

#include "platform/linux/instance_lock.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_presenter.h"

struct SDL_Window;
union SDL_Event;

namespace tsumugi {

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // ---- Platform ----
  uint32_t NowMs() override;
  LocalDateTime LocalTime() override;
  void SleepMs(uint32_t ms) override;

  bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight) override;
  bool HasMainWindow() const override { return window_ != nullptr; }
  void DestroyMainWindow() override;
  void SetWindowTitle(std::string_view titleCp932) override;
  void ShowMainWindow(ShowCommand command) override;
  void SetWindowPlacement(const WindowPlacement& placement) override;
  WindowPlacement GetWindowPlacement() const override;
  void SetWindowCaption(bool caption) override;
  void SetFullScreen(bool fullScreen) override;
  void FocusMainWindow() override;
  bool IsMinimized() const override { return minimized_; }
  DesktopSize GetDesktopSize() override;

  bool PollEvent(PlatformEvent& event) override;
  bool IsKeyDown(int virtualKey) const override;
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override;
  void ResetCursor() override;
  void SetKeyHook(KeyHookProc hook) override;

  bool CreateDevice(const PresentParams& params) override { return presenter_.CreateDevice(params); }
  void ReleaseDevice() override { presenter_.ReleaseDevice(); }
  bool HasDevice() const override { return presenter_.HasDevice(); }
  DeviceStatus TestCooperativeLevel() override { return presenter_.TestCooperativeLevel(); }
  DeviceStatus ResetDevice(const PresentParams& params) override {
    return presenter_.ResetDevice(params);
  }
  DeviceStatus Present(const PresentRequest& request) override { return presenter_.Present(request); }
  void PumpPresentation() override { presenter_.Pump(); }

  void ShowMessageBox(std::string_view captionCp932, std::string_view textCp932, BoxIcon icon,
                      bool owned) override;
  bool ShellOpen(std::string_view target, ShellVerb verb) override;
  std::vector<MountedVolume> ListVolumes() override;
  bool AcquireInstanceLock(std::string_view name) override;
  void ReleaseInstanceLock() override;
  std::string ExecutableFolder() override;
  bool OpenAudioOutput() override;
  void CloseAudioOutput() override { audio_.Close(); }
  void EndAudioOutput() override { audio_.CloseInBackground(); }
  bool HasAudioOutput() const override { return audio_.IsOpen(); }

  // ---- for tests and diagnostics ----
  SdlPresenter& presenter() { return presenter_; }
  SDL_Window* window() const { return window_; }
  bool videoReady() const { return videoReady_; }
  // Feeds one SDL event through the translation of PollEvent (main thread).
  bool TranslateEvent(const SDL_Event& sdlEvent, PlatformEvent& event);

 private:
  // Window coordinates to the canvas the engine thinks in, and back.
  void ToCanvas(int& x, int& y) const;
  void ToWindow(int& x, int& y) const;
  bool HandleKey(const SDL_Event& sdlEvent, PlatformEvent& event);
  void UpdateKeyboardGrab();

  SdlPresenter presenter_;
  bool videoReady_ = false;
  std::string videoError_;  // why the video subsystem would not start
  bool eventsReady_ = false;
  bool shotsChecked_ = false;  // whether the input script takes shots was asked
  SDL_Window* window_ = nullptr;
  bool minimized_ = false;
  bool fullScreen_ = false;
  bool bordered_ = true;

  // The key table: one flag per virtual key, and the SDL scancodes held, so
  // that the two Ctrl (Shift, Alt) keys share one code and the code is up
  // only when both are.
  std::array<std::atomic<bool>, kKeyTableSize> keys_{};
  std::bitset<512> heldScancodes_;
  std::array<uint8_t, kKeyTableSize> holdCounts_{};

  SdlAudioOutput audio_;

  std::mutex lockMutex_;
  InstanceLock instanceLock_;
};

std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace tsumugi
