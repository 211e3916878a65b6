// The test backend: a virtual clock, scripted input, captured frames and
// recorded message boxes and shell requests. Deterministic: nothing here reads
// the real clock or touches a display.
#pragma once

#include <array>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tsumugi {

// A presented frame as the back buffer showed it: top-down XRGB8888.
struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr uint32_t kClockStart = 1000000;

  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // ---- Platform ----
  uint32_t NowMs() override;
  void SleepMs(uint32_t ms) override;
  LocalDateTime LocalTime() override { return localTime; }
  bool CreateMainWindow(std::string_view titleCp932, int clientWidth, int clientHeight) override;
  bool HasMainWindow() const override { return windowExists; }
  void DestroyMainWindow() override { windowExists = false; }
  void SetWindowTitle(std::string_view titleCp932) override { windowTitle = titleCp932; }
  void ShowMainWindow(ShowCommand command) override;
  void SetWindowPlacement(const WindowPlacement& placement) override { this->placement = placement; }
  WindowPlacement GetWindowPlacement() const override { return placement; }
  void SetWindowCaption(bool caption) override { hasCaption = caption; }
  void SetFullScreen(bool on) override { fullScreen = on; }
  void FocusMainWindow() override { focused = true; }
  bool IsMinimized() const override { return minimized; }
  DesktopSize GetDesktopSize() override { return desktop; }
  bool PollEvent(PlatformEvent& event) override;
  bool IsKeyDown(int virtualKey) const override;
  void GetCursorPos(int& x, int& y) override;
  void SetCursorPos(int x, int y) override;
  void ResetCursor() override { ++cursorResets; }
  bool CreateDevice(const PresentParams& params) override;
  void ReleaseDevice() override;
  bool HasDevice() const override { return deviceExists; }
  DeviceStatus TestCooperativeLevel() override;
  DeviceStatus ResetDevice(const PresentParams& params) override;
  DeviceStatus Present(const PresentRequest& request) override;
  void PumpPresentation() override {}
  void ShowMessageBox(std::string_view captionCp932, std::string_view textCp932, BoxIcon icon,
                      bool owned) override;
  bool ShellOpen(std::string_view target, ShellVerb verb) override;
  std::vector<MountedVolume> ListVolumes() override { return volumes; }
  bool AcquireInstanceLock(std::string_view name) override;
  void ReleaseInstanceLock() override;
  bool RunsRenderThread() const override { return runRenderThread; }
  std::string ExecutableFolder() override { return executableFolder; }
  bool OpenAudioOutput() override;
  void CloseAudioOutput() override;
  bool HasAudioOutput() const override { return audioOpen; }

  // ---- test controls ----
  void AdvanceMs(uint32_t ms);
  void PushEvent(const PlatformEvent& event);
  void SetKey(int virtualKey, bool down);
  // Mixes the next `frames` frames of AudioMixer() as the device would play
  // them: interleaved stereo at 44.1 kHz. Silence (and no buffer moves)
  // while the output is closed.
  std::vector<int16_t> PullAudio(int frames);
  // While set, the virtual clock plays the output as it advances: every
  // AdvanceMs / SleepMs mixes the frames of the time passed (44.1 per ms,
  // the fraction carried) and appends them to capturedAudio.
  bool captureAudio = false;
  std::vector<int16_t> capturedAudio;
  // Marks `name` as held by another process.
  void SimulateOtherInstance(std::string_view name) { otherInstances.insert(std::string(name)); }

  // Everything the tests look at is plain public state.
  uint32_t clock = kClockStart;
  // What LocalTime reports; it does not move with the virtual clock.
  LocalDateTime localTime{2024, 4, 1, 1, 15, 12, 30, 500};
  bool windowExists = false;
  std::string windowTitle;  // CP932
  int clientWidth = 0;
  int clientHeight = 0;
  bool shown = false;
  bool minimized = false;
  bool focused = false;
  bool hasCaption = true;
  bool fullScreen = false;
  WindowPlacement placement;
  DesktopSize desktop{1920, 1080};

  bool deviceExists = false;
  bool failDeviceCreation = false;  // CreateDevice fails while set
  bool loseDevice = false;          // Present reports DeviceLost while set
  PresentParams presentParams;
  int deviceCreations = 0;
  int deviceResets = 0;
  std::vector<CapturedFrame> frames;  // every presented frame, oldest first
  size_t maxFrames = 64;              // older frames are dropped beyond this
  int presentations = 0;              // every presented frame, also those dropped
  // The same, read under the lock Present takes, for a test that lets a
  // render thread of its own present.
  int PresentationCount() const;
  CapturedFrame NewestFrame() const;

  std::vector<RecordedBox> boxes;
  struct ShellRequest {
    std::string target;
    ShellVerb verb;
  };
  std::vector<ShellRequest> shellRequests;
  std::vector<MountedVolume> volumes;
  std::string executableFolder = ".";
  bool runRenderThread = false;

  bool audioOpen = false;
  bool failAudioOutput = false;  // OpenAudioOutput fails while set (no sound device)
  int audioOpens = 0;

  int cursorX = 0;
  int cursorY = 0;
  int cursorResets = 0;
  // Keys that the keyboard hook swallowed, in order.
  std::vector<PlatformEvent> swallowedKeys;
  // The hook PollEvent asks, as the real pump does (nullptr: none).
  KeyHookProc keyHook() const { return keyHook_; }

 private:
  mutable std::mutex mutex_;  // frames and boxes may come from other threads
  std::deque<PlatformEvent> events_;
  std::array<bool, kKeyTableSize> keys_{};
  std::set<std::string> otherInstances;
  std::string heldLock_;
  uint64_t audioMsRemainder_ = 0;  // ms x 44100 not yet a whole frame
};

}  // namespace tsumugi
