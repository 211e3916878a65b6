/*
 * Callers record what they want as flags and parameters under mutex_; Pump, on the main thread,
 * takes them all in one locked step and works on from its own copies. Pixels pass through three
 * Frame slots by swapping: writer_ under writerMutex_, mailbox_ under mutex_, and reader_ on the
 * main thread. Pump then keeps a fixed order: SyncResources settles the renderer and canvas size,
 * Upload fills the textures from reader_, and Draw paints them. writerMutex_ is taken before
 * mutex_, and neither is recursive, so code holding mutex_ must not call a method that locks it.
 */
#include "platform/sdl/sdl_presenter.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/linux/clock.h"
#include "platform/linux/quit_signal.h"
#include "platform/sdl/sdl_geometry.h"

namespace tsumugi {
namespace {

constexpr int kMaxSide = 8192;
// A second limit beside kMaxSide: 8192 x 2048 is exactly 16777216 pixels and passes, 8192 x 2049
// does not, though both sides are within range.
constexpr int64_t kMaxSpritePixels = 4096 * 4096;

// An OpenGL that rasterises on the processor (Mesa's llvmpipe and softpipe,
// the old swrast) costs several times SDL's own software renderer for the
// same picture, and spends a thread per core doing it.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // Six characters are compared, so SDL's "opengles2" matches as well as "opengl". Other renderers
  // have no GL string to ask for and count as not drawing on the processor.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  // Looked up at run time through SDL, so this file needs no GL header or library. A missing
  // function or a null string gives false, and the renderer is kept.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* name = getString(kGlRenderer);
  if (name == nullptr) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (text.find(software) != std::string_view::npos) return true;
  return false;
}

// Each side is replaced on its own: 1024 x 9000 becomes 1024 x 600. Both sides end up at least 1,
// which matters because DrawDirect divides by the canvas size.
PresentParams Sanitised(const PresentParams& params) {
  PresentParams out = params;
  if (out.backBufferWidth < 1 || out.backBufferWidth > kMaxSide) out.backBufferWidth = 800;
  if (out.backBufferHeight < 1 || out.backBufferHeight > kMaxSide) out.backBufferHeight = 600;
  return out;
}

}  // namespace

// The constructing thread becomes the main thread for good, so the object must be built on the
// thread that runs SDL video.
SdlPresenter::SdlPresenter() : mainThread_(std::this_thread::get_id()) {}

SdlPresenter::~SdlPresenter() { DestroyRenderer(); }

// ---- any thread -------------------------------------------------------------

bool SdlPresenter::CreateDevice(const PresentParams& params) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    wantDevice_ = true;
    params_ = Sanitised(params);
    lost_ = false;
    rebuildTextures_ = true;
    deviceChanged_ = true;
    // A frame handed over for the previous device is dropped rather than shown on the new one.
    mailboxFresh_ = false;
  }
  // Notified after the flags are set and the lock is released, so the woken thread finds the work
  // and need not wait for mutex_.
  wake_.Notify();
  // On the main thread nobody else would carry the request out, so it is done here; from another
  // thread the call returns before any renderer exists.
  if (IsMainThread()) Pump();
  return true;
}

void SdlPresenter::ReleaseDevice() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    wantDevice_ = false;
    lost_ = false;
    mailboxFresh_ = false;
    deviceChanged_ = true;
  }
  wake_.Notify();
  if (IsMainThread()) Pump();
}

bool SdlPresenter::HasDevice() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return wantDevice_;
}

// A lost device answers DeviceNotReset here but DeviceLost in Present. ResetDevice is what brings
// a lost one back to Ok.
DeviceStatus SdlPresenter::TestCooperativeLevel() const {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!wantDevice_) return DeviceStatus::NoDevice;
  return lost_ ? DeviceStatus::DeviceNotReset : DeviceStatus::Ok;
}

DeviceStatus SdlPresenter::ResetDevice(const PresentParams& params) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // A reset does not create a device: without one the parameters are not even stored.
    if (!wantDevice_) return DeviceStatus::NoDevice;
    params_ = Sanitised(params);
    lost_ = false;
    rebuildTextures_ = true;
    deviceChanged_ = true;
  }
  wake_.Notify();
  if (IsMainThread()) Pump();
  return DeviceStatus::Ok;
}

// Accepts a sprite only if the row copies in CopyRequest stay in bounds: the pitch must cover the
// width, and the size limits keep the buffer small. The finite checks keep NaN and infinity out of
// the target rectangles.
bool SdlPresenter::Drawable(const PresentSprite& in) {
  // A sprite that cannot be drawn as described is left out, not guessed at.
  return in.pixels != nullptr && in.srcWidth > 0 && in.srcHeight > 0 && in.srcWidth <= kMaxSide &&
         in.srcHeight <= kMaxSide && in.pitchPixels >= in.srcWidth &&
         static_cast<int64_t>(in.srcWidth) * in.srcHeight <= kMaxSpritePixels &&
         std::isfinite(in.scale) && in.scale > 0.0f && in.scale <= 64.0f && std::isfinite(in.x) &&
         std::isfinite(in.y);
}

void SdlPresenter::TakePlace(const PresentSprite& in, Sprite& out) {
  out.width = in.srcWidth;
  out.height = in.srcHeight;
  out.scale = in.scale;
  out.x = in.x;
  out.y = in.y;
  out.smooth = in.smooth;
}

// Appends at frame.count, so the caller sets that to 0 first. A sprite left out leaves no gap: if
// the first is rejected, the second lands in slot 0.
void SdlPresenter::CopyRequest(const PresentRequest& request, Frame& frame, int first) {
  // Clamped to 0..2 because a Frame has two slots; a count of 5 is read as 2.
  const int count = request.spriteCount < 0 ? 0 : (request.spriteCount > 2 ? 2 : request.spriteCount);
  for (int i = first; i < count; ++i) {
    const PresentSprite& in = request.sprites[i];
    if (!Drawable(in)) continue;
    Sprite& out = frame.sprites[frame.count++];
    TakePlace(in, out);
    // The slots are reused, so resize mostly finds the memory of an earlier frame already there.
    out.pixels.resize(static_cast<size_t>(in.srcWidth) * in.srcHeight);
    // Copied row by row because the source pitch may exceed the width, while the slot is packed:
    // with width 640 and pitch 1024, row 2 is read from pixel 2048 and written at pixel 1280.
    for (int row = 0; row < in.srcHeight; ++row) {
      std::memcpy(out.pixels.data() + static_cast<size_t>(row) * in.srcWidth,
                  in.pixels + static_cast<size_t>(row) * in.pitchPixels,
                  static_cast<size_t>(in.srcWidth) * sizeof(uint32_t));
    }
  }
}

DeviceStatus SdlPresenter::Present(const PresentRequest& request) {
  // Held until the frame is handed over, since writer_ is one slot shared by all presenting
  // threads.
  std::lock_guard<std::mutex> writerGuard(writerMutex_);
  {
    // The state is checked before the costly copy, and mutex_ is let go during it so that the main
    // thread can go on pumping.
    std::lock_guard<std::mutex> guard(mutex_);
    if (!wantDevice_) return DeviceStatus::NoDevice;
    if (lost_) return DeviceStatus::DeviceLost;
  }
  writer_.count = 0;
  CopyRequest(request, writer_);
  return HandOver();
}

// Like Present, but the first sprite's pixels come from frame, which must be packed; the pixels
// and pitchPixels given in the request for that sprite are ignored. After a swap the caller holds
// an older buffer of whatever size and content, so it must size and fill it again. If the sprite
// is rejected, frame stays as it was.
DeviceStatus SdlPresenter::PresentOwnedFrame(const PresentRequest& request,
                                             std::vector<uint32_t>& frame) {
  std::lock_guard<std::mutex> writerGuard(writerMutex_);
  {
    std::lock_guard<std::mutex> guard(mutex_);
    if (!wantDevice_) return DeviceStatus::NoDevice;
    if (lost_) return DeviceStatus::DeviceLost;
  }
  writer_.count = 0;
  if (request.spriteCount > 0) {
    PresentSprite in = request.sprites[0];
    in.pixels = frame.data();
    in.pitchPixels = in.srcWidth;
    // Checks that the buffer holds the whole picture: for 800 x 600, 480000 pixels give 480000 /
    // 800 = 600 rows and pass, 479999 give 599 and fail. The width test comes first and guards the
    // division.
    const bool fits = in.srcWidth > 0 && in.srcHeight > 0 &&
                      frame.size() / static_cast<size_t>(in.srcWidth) >=
                          static_cast<size_t>(in.srcHeight);
    if (fits && Drawable(in)) {
      Sprite& out = writer_.sprites[writer_.count++];
      TakePlace(in, out);
      // Taken over, not copied: the caller gets the buffer this slot held.
      out.pixels.swap(frame);
    }
  }
  // Starts at index 1 because sprite 0 has been dealt with above, taken or not.
  CopyRequest(request, writer_, 1);
  return HandOver();
}

// Called with writerMutex_ held and writer_ filled.
DeviceStatus SdlPresenter::HandOver() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    // Asked again because another thread may have released the device while the pixels were copied
    // without mutex_.
    if (!wantDevice_) return DeviceStatus::NoDevice;
    // Swapping moves only vector handles, so the lock is short. A frame the main thread has not
    // yet taken comes back into writer_ and is overwritten by the next Present: the newest one
    // wins.
    std::swap(writer_, mailbox_);
    mailboxFresh_ = true;
  }
  wake_.Notify();
  if (IsMainThread()) Pump();
  return DeviceStatus::Ok;
}

void SdlPresenter::MarkDeviceLost() {
  std::lock_guard<std::mutex> guard(mutex_);
  if (wantDevice_) lost_ = true;
}

// Only leaves a note: the painting happens at the next Pump, or at once if the main thread is in
// SleepPresenting.
void SdlPresenter::RequestRedraw() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    redraw_ = true;
  }
  wake_.Notify();
}

bool SdlPresenter::CanvasSize(int& width, int& height) const {
  std::lock_guard<std::mutex> guard(mutex_);
  if (!wantDevice_) return false;
  // Read from params_, not from canvasWidth_, which belongs to the main thread; after a reset the
  // new size is therefore reported before the pump has applied it.
  width = params_.backBufferWidth;
  height = params_.backBufferHeight;
  return true;
}

void SdlPresenter::SetCanvasReadback(bool on) {
  std::lock_guard<std::mutex> guard(mutex_);
  readback_ = on;
}

ShownCanvas SdlPresenter::LastShownCanvas() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return shown_;
}

std::string SdlPresenter::RendererName() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return rendererName_;
}

int SdlPresenter::FramesComposed() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return framesComposed_;
}

int SdlPresenter::FramesThroughCanvas() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return framesThroughCanvas_;
}

// The caller holds mutex_. Pump clears all four flags, which is what lets the loop in
// SleepPresenting come to rest; a flag added here must be cleared there too.
bool SdlPresenter::HasPendingWorkLocked() const {
  return mailboxFresh_ || deviceChanged_ || redraw_ || rebuildTextures_;
}

// ---- main thread ------------------------------------------------------------

void SdlPresenter::SetWindow(SDL_Window* window) {
  if (!IsMainThread() || window == window_) return;
  window_ = window;
  // The renderer belongs to its window and must go before the window does.
  if (renderer_ != nullptr && rendererWindow_ != window_) DestroyRenderer();
  {
    std::lock_guard<std::mutex> guard(mutex_);
    deviceChanged_ = true;
    redraw_ = true;
  }
  // With nullptr nothing is pumped, since that would build an off-screen renderer just as the
  // window is going away.
  if (window_ != nullptr) Pump();
}

// Copies and clears the requests under one lock, so whatever arrives later sets its flag again and
// is met by the next call.
void SdlPresenter::Pump() {
  if (!IsMainThread()) return;
  bool wantDevice;
  bool rebuild;
  bool fresh;
  bool redraw;
  PresentParams params;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    wantDevice = wantDevice_;
    params = params_;
    rebuild = rebuildTextures_;
    rebuildTextures_ = false;
    deviceChanged_ = false;
    fresh = mailboxFresh_;
    // Trades the frame shown before for the new one; its buffers go back into circulation for the
    // writers.
    if (fresh) std::swap(reader_, mailbox_);
    mailboxFresh_ = false;
    redraw = redraw_;
    redraw_ = false;
  }
  // A released device forgets its picture, so the next one starts black instead of showing an old
  // frame.
  if (!wantDevice) readerValid_ = false;
  // Compared before SyncResources, which overwrites canvasWidth_ and canvasHeight_ and would hide
  // the change.
  const bool canvasChanges =
      canvasWidth_ != params.backBufferWidth || canvasHeight_ != params.backBufferHeight;
  SyncResources(wantDevice, params, rebuild);
  if (renderer_ == nullptr) return;
  if (fresh) readerValid_ = true;
  // A plain redraw reuses the textures; after a rebuild they are gone and are filled again from
  // reader_, which still holds the last frame's pixels.
  if (readerValid_ && (fresh || rebuild)) Upload(reader_);
  if (fresh || redraw || rebuild || canvasChanges) {
    static const Frame kEmpty{};
    Draw(readerValid_ ? reader_ : kEmpty);
  }
}

void SdlPresenter::SleepPresenting(uint32_t ms) {
  if (!IsMainThread()) {
    SleepThreadMs(ms);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // A request to end is taken by the event pump at once, not after the
    // rest of the frame's sleep.
    if (QuitSignalPending()) return;
    // Work is looked for before the deadline, so even a sleep of 0 ms shows a frame that is
    // waiting.
    bool pending;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      pending = HasPendingWorkLocked();
    }
    if (pending) {
      Pump();
      continue;
    }
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    // May end early through a notification; the loop then looks at the flags again and waits only
    // for what is left.
    wake_.WaitFor(left);
  }
}

void SdlPresenter::SyncResources(bool wantDevice, const PresentParams& params,
                                 bool rebuildTextures) {
  if (!wantDevice) {
    DestroyRenderer();
    return;
  }
  // A renderer made before the window existed (off-screen) or for an older
  // window is replaced by one for the current window.
  if (renderer_ != nullptr && rendererWindow_ != window_) DestroyRenderer();
  if (renderer_ == nullptr) CreateRenderer(params.backBufferWidth, params.backBufferHeight);
  if (renderer_ == nullptr) return;
  // This also zeroes the canvas size, so the comparison below then always sets it afresh.
  if (rebuildTextures) DestroyTextures();
  // The canvas texture itself is made only when a frame needs it.
  if (canvasWidth_ != params.backBufferWidth || canvasHeight_ != params.backBufferHeight) {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasWidth_ = params.backBufferWidth;
    canvasHeight_ = params.backBufferHeight;
  }
}

void SdlPresenter::CreateRenderer(int width, int height) {
  rendererWindow_ = window_;
  // DrawThroughCanvas renders into a texture, so every window renderer is asked for target support
  // and dropped further down if it lacks it.
  const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | target);
    if (renderer_ != nullptr && DrawsOnTheProcessor(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (renderer_ == nullptr) {
      // SDL would show the software renderer's picture through a texture of
      // an accelerated renderer, the very one just refused or missing: the
      // window system's own surface is cheaper.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | target);
    }
    if (renderer_ != nullptr && !SDL_RenderTargetSupported(renderer_)) DestroyRenderer();
    // Set again because DestroyRenderer clears it. If the off-screen fallback follows, it must
    // still count as made for this window, or SyncResources would destroy and rebuild it at each
    // pump.
    rendererWindow_ = window_;
  }
  if (renderer_ == nullptr) {
    // Nothing can be drawn into the window: compose off-screen so that the
    // engine runs on as if frames were shown.
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (offscreen_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (renderer_ == nullptr && offscreen_ != nullptr) {
      SDL_FreeSurface(offscreen_);
      offscreen_ = nullptr;
    }
  }
  std::string name = "none";
  SDL_RendererInfo info{};
  if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr) {
    name = info.name;
    if (offscreen_ != nullptr) name += " (off-screen)";
  }
  // Locked only for the assignment: DestroyRenderer, called above, takes mutex_ itself and would
  // deadlock if it were already held.
  std::lock_guard<std::mutex> guard(mutex_);
  rendererName_ = name;
}

void SdlPresenter::DestroyTextures() {
  for (SpriteTexture& sprite : sprites_) {
    if (sprite.texture != nullptr) SDL_DestroyTexture(sprite.texture);
    sprite = SpriteTexture{};
  }
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasWidth_ = 0;
  canvasHeight_ = 0;
}

// The order matters: SDL frees a renderer's textures along with it, so they go first, and the
// off-screen surface goes last because the software renderer draws into it. Calling this with
// nothing created is harmless.
void SdlPresenter::DestroyRenderer() {
  DestroyTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  rendererWindow_ = nullptr;
  if (offscreen_ != nullptr) SDL_FreeSurface(offscreen_);
  offscreen_ = nullptr;
  std::lock_guard<std::mutex> guard(mutex_);
  rendererName_ = "none";
}

// Sprite i goes to texture slot i, and a texture is kept as long as the size stays the same. When
// a frame has fewer sprites than the last, the spare texture stays for later use; drawing goes by
// frame.count and passes it over.
bool SdlPresenter::Upload(const Frame& frame) {
  bool ok = true;
  for (int i = 0; i < frame.count; ++i) {
    const Sprite& sprite = frame.sprites[i];
    SpriteTexture& slot = sprites_[i];
    if (slot.texture != nullptr && (slot.width != sprite.width || slot.height != sprite.height)) {
      SDL_DestroyTexture(slot.texture);
      slot = SpriteTexture{};
    }
    if (slot.texture == nullptr) {
      slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                       sprite.width, sprite.height);
      if (slot.texture == nullptr) {
        ok = false;
        continue;
      }
      SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_NONE);
      slot.width = sprite.width;
      slot.height = sprite.height;
    }
    // The pitch is in bytes: a packed row of 800 pixels is 3200.
    if (SDL_UpdateTexture(slot.texture, nullptr, sprite.pixels.data(),
                          sprite.width * static_cast<int>(sizeof(uint32_t))) != 0) {
      ok = false;
    }
  }
  return ok;
}

void SdlPresenter::Draw(const Frame& frame) {
  bool readback;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    readback = readback_;
    ++framesComposed_;
  }
  // A hidden or minimised window is not drawn into: some drivers block in a
  // vsynced present until the window is visible again. It is painted anew
  // when it comes back (the event pump asks for a redraw).
  const bool hidden = window_ != nullptr && offscreen_ == nullptr &&
                      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  if (hidden) {
    // Nothing is shown, but a test that reads the canvas back still gets this frame.
    if (readback) DrawThroughCanvas(frame, true, false);
    return;
  }
  // DrawDirect returns false before drawing anything, so the canvas path starts from a clean
  // state.
  if (!DrawDirect(frame, readback)) DrawThroughCanvas(frame, readback, true);
}

ViewRect SdlPresenter::WindowView(bool* fillsWindow) {
  int outW = 0;
  int outH = 0;
  // If SDL gives no usable size, the canvas size stands in, and the letterbox is computed as if
  // the window matched it.
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
    outW = canvasWidth_;
    outH = canvasHeight_;
  }
  const ViewRect view = LetterboxRect(canvasWidth_, canvasHeight_, outW, outH);
  if (fillsWindow != nullptr)
    *fillsWindow = view.x == 0 && view.y == 0 && view.w == outW && view.h == outH;
  return view;
}

bool SdlPresenter::DrawDirect(const Frame& frame, bool readback) {
  bool noBars = false;
  const ViewRect view = WindowView(&noBars);
  const bool exact = view.w == canvasWidth_ && view.h == canvasHeight_;
  // Enlarged into the window, the canvas is filtered as a whole: drawing the
  // sprites straight in gives the same picture only when one sprite fills
  // the canvas 1:1.
  const Sprite& first = frame.sprites[0];
  const bool fillsCanvas = frame.count == 1 && first.scale == 1.0f && first.x == 0.0f &&
                           first.y == 0.0f && first.width == canvasWidth_ &&
                           first.height == canvasHeight_;
  // At 1:1 any frame may be drawn directly. Enlarged or reduced, only a single canvas-filling
  // sprite may, and not with readback, because ReadBack needs an area of exactly the canvas size.
  if (!exact && (readback || !fillsCanvas)) return false;
  // Both factors are 1 when exact. For an 800 x 600 canvas in a view 1440 wide, kx is 1.8 and the
  // sprite's 800 pixels become 1440.
  const float kx = static_cast<float>(view.w) / static_cast<float>(canvasWidth_);
  const float ky = static_cast<float>(view.h) / static_cast<float>(canvasHeight_);

  SDL_SetRenderTarget(renderer_, nullptr);
  // A picture that covers the whole window leaves nothing of the black to
  // be seen (sprites are copied, not blended).
  const bool covered = fillsCanvas && noBars && sprites_[0].texture != nullptr &&
                       sprites_[0].width == first.width && sprites_[0].height == first.height;
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // What the canvas would have cut off stays off the bars.
  const SDL_Rect area{view.x, view.y, view.w, view.h};
  SDL_RenderSetClipRect(renderer_, &area);
  for (int i = 0; i < frame.count; ++i) {
    const Sprite& sprite = frame.sprites[i];
    SDL_Texture* texture = sprites_[i].texture;
    if (texture == nullptr || sprites_[i].width != sprite.width || sprites_[i].height != sprite.height)
      continue;
    // When scaled, linear filtering is used whatever the sprite asks, as the canvas path does when
    // it stretches the canvas.
    const bool smooth = exact ? sprite.smooth : true;
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect source{0, 0, sprite.width, sprite.height};
    const SDL_FRect target{static_cast<float>(view.x) + sprite.x * kx,
                           static_cast<float>(view.y) + sprite.y * ky,
                           sprite.width * sprite.scale * kx, sprite.height * sprite.scale * ky};
    SDL_RenderCopyF(renderer_, texture, &source, &target);
  }
  // The clip would otherwise remain set on the renderer after this frame.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Read before presenting, since SDL leaves the back buffer's content undefined afterwards.
  if (readback) ReadBack(&area);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlPresenter::DrawThroughCanvas(const Frame& frame, bool readback, bool show) {
  if (canvas_ == nullptr) {
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                canvasWidth_, canvasHeight_);
    if (canvas_ == nullptr) return;
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  }
  {
    std::lock_guard<std::mutex> guard(mutex_);
    ++framesThroughCanvas_;
  }
  // Compose the back buffer: opaque black, then the sprites in order.
  SDL_SetRenderTarget(renderer_, canvas_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (int i = 0; i < frame.count; ++i) {
    const Sprite& sprite = frame.sprites[i];
    SDL_Texture* texture = sprites_[i].texture;
    // A slot whose texture could not be made is skipped; the rest of the frame is still composed.
    if (texture == nullptr || sprites_[i].width != sprite.width || sprites_[i].height != sprite.height)
      continue;
    SDL_SetTextureScaleMode(texture, sprite.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect source{0, 0, sprite.width, sprite.height};
    // Sprites are placed in canvas coordinates here, and whatever reaches past the edge is cut off
    // by the texture itself.
    const SDL_FRect target{sprite.x, sprite.y, sprite.width * sprite.scale, sprite.height * sprite.scale};
    SDL_RenderCopyF(renderer_, texture, &source, &target);
  }
  if (readback) ReadBack(nullptr);
  if (!show) return;

  // Show the back buffer letterboxed in the window's real output size.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const ViewRect view = WindowView();
  const bool exact = view.w == canvasWidth_ && view.h == canvasHeight_;
  // At equal size nearest copies each pixel unchanged; linear is needed only for stretching.
  SDL_SetTextureScaleMode(canvas_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  const SDL_Rect target{view.x, view.y, view.w, view.h};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// What the canvas holds (or, drawn straight into the window, the canvas's
// place there), for the tests.
void SdlPresenter::ReadBack(const SDL_Rect* area) {
  ShownCanvas canvas;
  canvas.width = canvasWidth_;
  canvas.height = canvasHeight_;
  canvas.pixels.assign(static_cast<size_t>(canvasWidth_) * canvasHeight_, 0);
  if (SDL_RenderReadPixels(renderer_, area, SDL_PIXELFORMAT_RGB888, canvas.pixels.data(),
                           canvasWidth_ * static_cast<int>(sizeof(uint32_t))) != 0)
    return;
  // The unused byte reads back as anything; the frame is opaque.
  for (uint32_t& pixel : canvas.pixels) pixel |= 0xff000000u;
  std::lock_guard<std::mutex> guard(mutex_);
  shown_ = std::move(canvas);
}

}  // namespace tsumugi
