// The one interface through which the engine touches the operating system:
// the window and its events, the key table, the clock, presentation, message
// boxes, the shell, mounted volumes and the single-instance lock.
//
// One backend is installed at start-up (SDL for the real program, headless for
// the tests). Nothing above src/platform includes an SDL header.
//
// Strings crossing this interface are CP932 bytes, as the engine keeps them;
// the backends convert to UTF-8 where the system wants it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsumugi {

// Virtual-key codes of the engine's key table (the values the game logic was
// written against).
enum VirtualKey : int {
  VkLButton = 0x01,
  VkRButton = 0x02,
  VkBack = 0x08,
  VkTab = 0x09,
  VkReturn = 0x0D,
  VkShift = 0x10,
  VkControl = 0x11,
  VkMenu = 0x12,  // Alt
  VkPause = 0x13,
  VkEscape = 0x1B,
  VkSpace = 0x20,
  VkPrior = 0x21,  // PageUp
  VkNext = 0x22,   // PageDown
  VkEnd = 0x23,
  VkHome = 0x24,
  VkLeft = 0x25,
  VkUp = 0x26,
  VkRight = 0x27,
  VkDown = 0x28,
  VkDelete = 0x2E,
  VkLWin = 0x5B,
  VkRWin = 0x5C,
  VkF1 = 0x70,
  VkF4 = 0x73,
  VkF12 = 0x7B,
  // 'A'..'Z' and '0'..'9' use their ASCII codes.
};
constexpr int kKeyTableSize = 256;

// The few window messages the main window procedure handles.
enum class EventKind {
  Activate,      // the window gained focus
  Deactivate,    // the window lost focus
  CloseRequest,  // the system menu / window manager asks to close
  Minimized,
  Restored,
  MouseMove,     // x, y in window-client coordinates
  LButtonDown,
  LButtonUp,
  RButtonDown,
  RButtonUp,
  Wheel,         // wheelDelta: +120 per notch away from the user
  KeyDown,       // key: VirtualKey
  KeyUp,
  Quit,          // the process is asked to end (WM_DESTROY / SDL_QUIT)
};

struct PlatformEvent {
  EventKind kind = EventKind::MouseMove;
  int x = 0;
  int y = 0;
  int wheelDelta = 0;
  int key = 0;
};

enum class ShowCommand { Show, Restore, Minimize, Hide };

// Window placement of the main window in desktop coordinates. The outer size
// includes the frame and caption the engine computes from SystemMetrics.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int outerWidth = 0;
  int outerHeight = 0;
};

// The frame metrics the engine uses to size the outer window (the values of a
// classic dialog frame). A backend subtracts them again to get the client size.
struct SystemMetrics {
  int dialogFrameX = 3;
  int dialogFrameY = 3;
  int captionHeight = 19;
};

struct DesktopSize {
  int width = 0;
  int height = 0;
};

// ---- presentation ---------------------------------------------------------

// Back buffer description: what the engine's presenter asks the device for.
struct PresentParams {
  int backBufferWidth = 800;
  int backBufferHeight = 600;
  bool windowed = true;
  int refreshRate = 0;
};

enum class DeviceStatus {
  Ok,
  DeviceLost,      // presentation failed; the device must be reset or remade
  DeviceNotReset,  // the device may be reset now
  NoDevice,
};

// One textured quad of a presented frame: a top-down XRGB8888 picture (the
// alpha byte is 255), its source rectangle from (0, 0), a uniform scale and a
// translation in back-buffer pixels.
struct PresentSprite {
  const uint32_t* pixels = nullptr;
  int pitchPixels = 0;
  int srcWidth = 0;
  int srcHeight = 0;
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  bool smooth = false;  // filtered scaling (the scaled full screen)
};

// A whole frame: cleared to opaque black, then the sprites in order.
struct PresentRequest {
  PresentSprite sprites[2];
  int spriteCount = 0;
};

// ---- message boxes, shell, volumes ----------------------------------------

enum class BoxIcon { None, Warning, Error, Information };

struct RecordedBox {
  std::string caption;  // CP932
  std::string text;     // CP932
  BoxIcon icon = BoxIcon::None;
  bool owned = false;   // shown over the main window
};

enum class ShellVerb { Open, Explore };

enum class VolumeType { Fixed, Optical, Removable, Other };

// The local date and time in the fields of a Windows SYSTEMTIME, as the save
// files keep it: month 1-12, day of week 0 (Sunday) to 6.
struct LocalDateTime {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t dayOfWeek = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
  bool operator==(const LocalDateTime&) const = default;
};

struct MountedVolume {
  std::string root;   // mount point, ends with '/'
  std::string label;  // volume label as bytes ("" when none)
  VolumeType type = VolumeType::Other;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- clock: milliseconds that wrap like a 32-bit tick counter ----
  virtual uint32_t NowMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
  // The wall clock in the local time zone (GetLocalTime).
  virtual LocalDateTime LocalTime() = 0;

  // ---- the main window (main thread only) ----
  virtual bool CreateMainWindow(std::string_view titleCp932, int clientWidth,
                                int clientHeight) = 0;
  virtual bool HasMainWindow() const = 0;
  virtual void DestroyMainWindow() = 0;
  virtual void SetWindowTitle(std::string_view titleCp932) = 0;
  virtual void ShowMainWindow(ShowCommand command) = 0;
  virtual void SetWindowPlacement(const WindowPlacement& placement) = 0;
  // The placement the window has now (its size changes without moving it).
  virtual WindowPlacement GetWindowPlacement() const { return {}; }
  // Caption and minimise box on (windowed look) or off (full-screen look).
  virtual void SetWindowCaption(bool caption) = 0;
  // Full screen at the desktop's own mode (no mode switch) or windowed.
  virtual void SetFullScreen(bool fullScreen) = 0;
  virtual void FocusMainWindow() = 0;
  virtual bool IsMinimized() const = 0;
  virtual DesktopSize GetDesktopSize() = 0;
  virtual SystemMetrics GetSystemMetrics() { return {}; }

  // ---- input ----
  // Next waiting event; false when none waits. Fills the key table as it goes.
  virtual bool PollEvent(PlatformEvent& event) = 0;
  // The key table: true while the key is held (GetKeyState's high bit).
  virtual bool IsKeyDown(int virtualKey) const = 0;
  // Pointer in window-client coordinates.
  virtual void GetCursorPos(int& x, int& y) = 0;
  virtual void SetCursorPos(int x, int y) = 0;
  // Shows the game's own pointer again (after the window lost the focus).
  virtual void ResetCursor() {}

  // The keyboard hook: asked about every KeyDown/KeyUp before it reaches the
  // key table and PollEvent; true swallows the key. nullptr lets every key
  // pass. While a hook is set in full screen the backend grabs the keyboard,
  // so that the system's task-switch keys come to the hook (main thread only).
  using KeyHookProc = bool (*)(const PlatformEvent& keyEvent);
  virtual void SetKeyHook(KeyHookProc hook) { keyHook_ = hook; }

  // ---- presentation device (any thread; presented on the main thread) ----
  virtual bool CreateDevice(const PresentParams& params) = 0;
  virtual void ReleaseDevice() = 0;
  virtual bool HasDevice() const = 0;
  virtual DeviceStatus TestCooperativeLevel() = 0;
  virtual DeviceStatus ResetDevice(const PresentParams& params) = 0;
  // Hands a finished frame to the main thread; the pixels are copied before
  // the call returns. Returns DeviceLost when the device was lost.
  virtual DeviceStatus Present(const PresentRequest& request) = 0;
  // Present, with sprite 0's picture in `frame` (srcWidth x srcHeight pixels,
  // packed rows) instead of at its pixels pointer. A backend that keeps the
  // frames it shows takes the buffer over rather than copying it and puts
  // another one in its place (any size, any contents).
  virtual DeviceStatus PresentOwnedFrame(PresentRequest& request, std::vector<uint32_t>& frame) {
    PresentSprite& sprite = request.sprites[0];
    const bool fits = sprite.srcWidth > 0 && sprite.srcHeight > 0 &&
                      frame.size() / static_cast<size_t>(sprite.srcWidth) >=
                          static_cast<size_t>(sprite.srcHeight);
    sprite.pixels = fits ? frame.data() : nullptr;
    sprite.pitchPixels = sprite.srcWidth;
    return Present(request);
  }
  // Presents the newest handed frame if one waits (main thread only). The
  // backends also do this inside SleepMs on the main thread.
  virtual void PumpPresentation() = 0;
  // False when the raster position cannot be read (the wait then ends).
  virtual bool InVerticalBlank() { return true; }

  // ---- message boxes (any thread; block until dismissed) ----
  virtual void ShowMessageBox(std::string_view captionCp932, std::string_view textCp932,
                              BoxIcon icon, bool owned) = 0;

  // ---- shell: open a file, an address or a folder, never through a shell ----
  virtual bool ShellOpen(std::string_view target, ShellVerb verb) = 0;

  // ---- volumes ----
  virtual std::vector<MountedVolume> ListVolumes() = 0;

  // ---- single instance: false when another process holds the name ----
  virtual bool AcquireInstanceLock(std::string_view name) = 0;
  virtual void ReleaseInstanceLock() = 0;

  // ---- audio output: 44.1 kHz 16-bit stereo, pulled from AudioMixer() ----
  // False when no sound device can be opened (the caller decides what then).
  virtual bool OpenAudioOutput() { return false; }
  virtual void CloseAudioOutput() {}
  // CloseAudioOutput at the end of the program: the mix stops at once, and
  // the device may finish closing in the background (the backend waits for
  // it before it goes).
  virtual void EndAudioOutput() { CloseAudioOutput(); }
  virtual bool HasAudioOutput() const { return false; }

  // ---- threads ----
  // False on the headless backend: tests call RenderOneFrame() themselves
  // instead of running the render thread.
  virtual bool RunsRenderThread() const { return true; }

  // The folder holding the program's own executable file (ends without '/').
  virtual std::string ExecutableFolder() = 0;

 protected:
  KeyHookProc keyHook_ = nullptr;
};

// The installed backend. The engine calls Os() everywhere; start-up and the
// tests install one with SetPlatform before anything else runs.
Platform& Os();
void SetPlatform(Platform* platform);

}  // namespace tsumugi
