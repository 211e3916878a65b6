// The presentation device of the SDL backend.
//
// Any thread may hand a frame over (Present copies the sprites into a mailbox,
// PresentOwnedFrame swaps the frame's own buffer in, and both return at once);
// only the main thread touches SDL: it takes the newest frame from the
// mailbox, uploads each sprite into a streaming texture once, and draws the
// sprites straight into the window, letterboxed. Only where that would not
// give the same picture (the scaled full screen letterboxed once more into a
// larger desktop, a movie over the picture in a letterboxed window) are they
// drawn into a canvas of the back-buffer size first. The frame shown last
// stays in its textures, so an exposed window is drawn again without the
// engine. Device requests from other threads (the render thread recovering a
// lost device) are recorded and carried out by the main thread at its next
// pump, so no SDL video call ever runs off the main thread.
//
// Renderers are tried in turn: accelerated with vsync, software for the
// window, and last a software renderer over an off-screen surface. The last
// always exists, so the device never fails: with the dummy video driver (or a
// window that cannot be drawn into) frames are composed and simply not shown.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/wake_event.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace tsumugi {

// The canvas as last composed, top-down XRGB8888 (for tests).
struct ShownCanvas {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class SdlPresenter {
 public:
  SdlPresenter();
  ~SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // ---- any thread ----
  bool CreateDevice(const PresentParams& params);
  void ReleaseDevice();
  bool HasDevice() const;
  DeviceStatus TestCooperativeLevel() const;
  DeviceStatus ResetDevice(const PresentParams& params);
  DeviceStatus Present(const PresentRequest& request);
  DeviceStatus PresentOwnedFrame(const PresentRequest& request, std::vector<uint32_t>& frame);
  // The renderer reported lost textures or targets (seen in the event pump).
  void MarkDeviceLost();
  // The window needs painting again (exposed, resized).
  void RequestRedraw();
  // The canvas size the engine thinks in; false without a device.
  bool CanvasSize(int& width, int& height) const;

  // ---- main thread ----
  // The window frames are shown in; nullptr before it is destroyed.
  void SetWindow(SDL_Window* window);
  // Carries out device requests and shows the newest frame if one waits.
  void Pump();
  // Sleeps ms, showing every frame handed over meanwhile.
  void SleepPresenting(uint32_t ms);
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // What a signal handler notifies to wake the main thread's sleep.
  int WakeFd() const { return wake_.fd(); }

  // ---- tests ----
  // While on, every composed canvas is read back (slow): tests see what the
  // window shows, before it is scaled into the window.
  void SetCanvasReadback(bool on);
  ShownCanvas LastShownCanvas() const;
  // "none" without a renderer, else the SDL renderer's name ("software" ...),
  // with " (off-screen)" when nothing reaches the window.
  std::string RendererName() const;
  // Frames composed on the main thread (shown too while the window is visible).
  int FramesComposed() const;
  // Of those, the ones drawn into the canvas before the window (two passes).
  int FramesThroughCanvas() const;

 private:
  struct Sprite {
    std::vector<uint32_t> pixels;  // width x height, packed
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    bool smooth = false;
  };
  struct Frame {
    Sprite sprites[2];
    int count = 0;
  };
  struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // Copies the sprites of the request from `first` on into the frame.
  static void CopyRequest(const PresentRequest& request, Frame& frame, int first = 0);
  static bool Drawable(const PresentSprite& sprite);
  // The sprite's size and place, without its pixels.
  static void TakePlace(const PresentSprite& in, Sprite& out);
  DeviceStatus HandOver();
  bool HasPendingWorkLocked() const;
  void SyncResources(bool wantDevice, const PresentParams& params, bool rebuildTextures);
  void CreateRenderer(int width, int height);
  void DestroyTextures();
  void DestroyRenderer();
  bool Upload(const Frame& frame);
  void Draw(const Frame& frame);
  // Where the canvas lies in the window; whether it covers all of it.
  ViewRect WindowView(bool* fillsWindow = nullptr);
  bool DrawDirect(const Frame& frame, bool readback);
  void DrawThroughCanvas(const Frame& frame, bool readback, bool show);
  void ReadBack(const SDL_Rect* area);

  const std::thread::id mainThread_;

  // Guarded by mutex_: what the engine asked for, and the mailbox.
  mutable std::mutex mutex_;
  WakeEvent wake_;  // the main thread's sleep, cut short by work for it
  bool wantDevice_ = false;
  PresentParams params_;
  bool lost_ = false;
  bool rebuildTextures_ = false;  // set by a reset
  bool deviceChanged_ = false;    // a request the main thread has not seen
  bool redraw_ = false;
  bool mailboxFresh_ = false;
  Frame mailbox_;
  bool readback_ = false;
  ShownCanvas shown_;
  std::string rendererName_ = "none";
  int framesComposed_ = 0;
  int framesThroughCanvas_ = 0;

  // The writer's own slot, filled outside mutex_ (Present calls are serialised).
  std::mutex writerMutex_;
  Frame writer_;

  // Main thread only.
  Frame reader_;
  bool readerValid_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* rendererWindow_ = nullptr;  // the window the renderer draws into
  SDL_Surface* offscreen_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  SpriteTexture sprites_[2];
};

}  // namespace tsumugi
