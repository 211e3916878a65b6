// The event pump of the SDL backend: SDL events become the few window
// messages the engine handles, the key table follows the keys that pass the
// keyboard hook, and pointer positions are given in the canvas the engine
// draws in.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/linux/quit_signal.h"
#include "platform/sdl/sdl_geometry.h"
#include "platform/sdl/sdl_input_script.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"

namespace tsumugi {
namespace {

constexpr int kWheelNotch = 120;
// The wheel delta travels as a signed 16-bit value.
constexpr int kMaxNotches = 32767 / kWheelNotch;

// A shot of the input script: the canvas as a binary PPM. Nothing is
// written before a canvas has been shown.
void WriteCanvasPpm(const ShownCanvas& canvas, const std::string& path) {
  if (canvas.width <= 0 || canvas.height <= 0) return;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", canvas.width, canvas.height);
  std::string row(static_cast<size_t>(canvas.width) * 3, '\0');
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      const uint32_t pixel = canvas.at(x, y);
      row[static_cast<size_t>(x) * 3] = static_cast<char>((pixel >> 16) & 0xff);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((pixel >> 8) & 0xff);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(pixel & 0xff);
    }
    std::fwrite(row.data(), 1, row.size(), file);
  }
  std::fclose(file);
}

// The canvas's size and where it stands in the window; false with no window
// or no canvas (positions then stay in window pixels).
bool CanvasInWindow(SDL_Window* window, const SdlPresenter& presenter, ViewRect& view, int& canvasW,
                    int& canvasH) {
  if (window == nullptr) return false;
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  if (!presenter.CanvasSize(canvasW, canvasH)) return false;
  view = LetterboxRect(canvasW, canvasH, windowW, windowH);
  return true;
}

}  // namespace

void SdlPlatform::ToCanvas(int& x, int& y) const {
  ViewRect view;
  int canvasW = 0;
  int canvasH = 0;
  if (CanvasInWindow(window_, presenter_, view, canvasW, canvasH))
    WindowToCanvas(view, canvasW, canvasH, x, y);
}

void SdlPlatform::ToWindow(int& x, int& y) const {
  ViewRect view;
  int canvasW = 0;
  int canvasH = 0;
  if (CanvasInWindow(window_, presenter_, view, canvasW, canvasH))
    CanvasToWindow(view, canvasW, canvasH, x, y);
}

bool SdlPlatform::PollEvent(PlatformEvent& event) {
  // SIGTERM or SIGINT: the quit message, before anything else that waits.
  if (TakeQuitSignal()) {
    event = PlatformEvent{};
    event.kind = EventKind::Quit;
    return true;
  }
  if (!eventsReady_) return false;
  if (!shotsChecked_) {
    shotsChecked_ = true;
    if (ScriptedInputTakesShots()) presenter_.SetCanvasReadback(true);
  }
  InjectScriptedInput(
      window_, [this](int& x, int& y) { ToWindow(x, y); },
      [this](const std::string& path) { WriteCanvasPpm(presenter_.LastShownCanvas(), path); });
  SDL_Event sdlEvent;
  while (SDL_PollEvent(&sdlEvent) != 0) {
    if (TranslateEvent(sdlEvent, event)) return true;
  }
  return false;
}

bool SdlPlatform::TranslateEvent(const SDL_Event& sdlEvent, PlatformEvent& event) {
  event = PlatformEvent{};
  switch (sdlEvent.type) {
    case SDL_QUIT:
      event.kind = EventKind::Quit;
      return true;

    case SDL_WINDOWEVENT:
      if (window_ == nullptr || sdlEvent.window.windowID != SDL_GetWindowID(window_)) return false;
      switch (sdlEvent.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          event.kind = EventKind::Activate;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          event.kind = EventKind::Deactivate;
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          event.kind = EventKind::CloseRequest;
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          event.kind = EventKind::Minimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
          minimized_ = false;
          presenter_.RequestRedraw();
          event.kind = EventKind::Restored;
          return true;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          presenter_.RequestRedraw();
          return false;
        default:
          return false;
      }

    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures are gone; the engine finds out at its next Present and
      // resets the device.
      presenter_.MarkDeviceLost();
      return false;

    case SDL_MOUSEMOTION:
      event.kind = EventKind::MouseMove;
      event.x = sdlEvent.motion.x;
      event.y = sdlEvent.motion.y;
      ToCanvas(event.x, event.y);
      return true;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = sdlEvent.type == SDL_MOUSEBUTTONDOWN;
      if (sdlEvent.button.button == SDL_BUTTON_LEFT) {
        event.kind = down ? EventKind::LButtonDown : EventKind::LButtonUp;
        keys_[VkLButton] = down;
      } else if (sdlEvent.button.button == SDL_BUTTON_RIGHT) {
        event.kind = down ? EventKind::RButtonDown : EventKind::RButtonUp;
        keys_[VkRButton] = down;
      } else {
        return false;
      }
      event.x = sdlEvent.button.x;
      event.y = sdlEvent.button.y;
      ToCanvas(event.x, event.y);
      return true;
    }

    case SDL_MOUSEWHEEL: {
      int notches = sdlEvent.wheel.y;
      if (sdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return false;  // sideways only
      if (notches > kMaxNotches) notches = kMaxNotches;
      if (notches < -kMaxNotches) notches = -kMaxNotches;
      event.kind = EventKind::Wheel;
      event.wheelDelta = notches * kWheelNotch;
      event.x = sdlEvent.wheel.mouseX;
      event.y = sdlEvent.wheel.mouseY;
      ToCanvas(event.x, event.y);
      return true;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(sdlEvent, event);

    default:
      return false;
  }
}

bool SdlPlatform::HandleKey(const SDL_Event& sdlEvent, PlatformEvent& event) {
  const int key = VirtualKeyFromSdlKeycode(sdlEvent.key.keysym.sym);
  if (key <= 0 || key >= kKeyTableSize) return false;
  const bool down = sdlEvent.type == SDL_KEYDOWN;
  event.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
  event.key = key;
  // The hook decides first: a swallowed key reaches neither the key table nor
  // the window procedure.
  if (keyHook_ != nullptr && keyHook_(event)) return false;

  const int scancode = static_cast<int>(sdlEvent.key.keysym.scancode);
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= static_cast<int>(heldScancodes_.size())) {
    holdCounts_[key] = down ? 1 : 0;
  } else if (down && !heldScancodes_.test(scancode)) {
    heldScancodes_.set(scancode);
    ++holdCounts_[key];
  } else if (!down && heldScancodes_.test(scancode)) {
    heldScancodes_.reset(scancode);
    if (holdCounts_[key] > 0) --holdCounts_[key];
  }
  keys_[key] = holdCounts_[key] > 0;
  return true;
}

bool SdlPlatform::IsKeyDown(int virtualKey) const {
  return virtualKey >= 0 && virtualKey < kKeyTableSize && keys_[virtualKey].load();
}

void SdlPlatform::GetCursorPos(int& x, int& y) {
  x = 0;
  y = 0;
  if (window_ == nullptr) return;
  if (SDL_GetMouseFocus() == window_) {
    SDL_GetMouseState(&x, &y);
  } else {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
      // The pointer outside the window, still relative to its client area.
      int windowX = 0;
      int windowY = 0;
      SDL_GetGlobalMouseState(&x, &y);
      SDL_GetWindowPosition(window_, &windowX, &windowY);
      x -= windowX;
      y -= windowY;
    } else {
      // Other drivers know the pointer only over the window: its last place.
      SDL_GetMouseState(&x, &y);
    }
  }
  ToCanvas(x, y);
}

void SdlPlatform::ResetCursor() {
  if (window_ == nullptr) return;
  // Hidden and shown again, so the window manager puts the game's pointer
  // back over the window.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlPlatform::SetCursorPos(int x, int y) {
  if (window_ == nullptr) return;
  ToWindow(x, y);
  SDL_WarpMouseInWindow(window_, x, y);
}

}  // namespace tsumugi
