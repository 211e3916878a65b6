#include "shell/presenter.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <span>

#include "shell/presenter_convert.h"
#include "shell/presenter_textures.h"
#include "shell/render_thread.h"
#include "shell/wide_mode.h"
#include "state/layers.h"
#include "state/presentation.h"
#include "state/screen_layout.h"
#include "state/settings.h"

namespace tsumugi {

namespace {

constexpr int kTextureWidth = 800;
constexpr int kTextureHeight = 600;
constexpr int kFallbackTextureSide = 1024;
constexpr int kMovieTextureWidth = 512;
constexpr int kMovieTextureHeight = 256;
constexpr int kPreviewMovieWidth = 320;
constexpr int kPreviewMovieHeight = 240;
constexpr int kLargeMovieWidth = 800;
constexpr int kLargeMovieHeight = 600;
constexpr int kFullScreenRefreshRate = 60;

// The sprite has no counterpart on the platform: it is this flag, released
// around every change of the present parameters and made again after it.
// (The Direct3D object has none either; the platform is always there.)
bool haveSprite = false;
PresentParams presentParams;
// Recovery runs SetPresenterMode, which may find the device lost again; a
// second recovery from inside the first is left to the next frame.
int recoveryDepth = 0;

struct RecoveryScope {
  RecoveryScope() { ++recoveryDepth; }
  ~RecoveryScope() { --recoveryDepth; }
};

// The frame the device shows now, as last handed over: a frame that is the
// same in every byte, with the same sprites, is not handed over again. Only
// the thread that presents touches these, except through ForgetShownFrame.
std::vector<uint8_t> shownPicture;  // 24-bit, bottom-up, as composed
PresentSprite shownSprites[2];
int shownSpriteCount = 0;

// A hand-off against a change of the device: the main thread's changes (under
// RenderLock) count a new generation, and a frame prepared before one is
// dropped instead of reaching the new device with the old geometry. Guards
// the generation, shownValid and the StagingBuffer.
std::mutex handOffMutex;
uint64_t presentationGeneration = 0;
bool shownValid = false;
// A hand-off made outside RenderLock found the device lost: the next frame,
// under the lock, recovers it.
std::atomic<bool> lostAtHandOff{false};

// The half-presented frame between BeginPresentFrame and EndPresentFrame.
struct PendingFrame {
  enum class State { None, Unchanged, Ready } state = State::None;
  int width = 0;
  int height = 0;
  uint64_t generation = 0;
  PresentRequest request;
  // The movie texture stays locked until the device has copied its pixels.
  std::optional<TextureLock> movie;
};
PendingFrame pending;

// Everything the shown frame was made from may be gone or different.
void ForgetShownFrame() {
  std::lock_guard<std::mutex> guard(handOffMutex);
  ++presentationGeneration;
  shownValid = false;
}

bool PictureFitsTexture() {
  return ScreenWidth > 0 && ScreenHeight > 0 && ScreenWidth <= kTextureWidth &&
         ScreenHeight <= kTextureHeight;
}

bool IsLost(DeviceStatus status) {
  return status == DeviceStatus::DeviceLost || status == DeviceStatus::DeviceNotReset;
}

bool FullScreenSetting() { return UserSettings.FullScreen != 0; }

// The unscaled back buffer has the picture's own size, so that a 640x480 game
// is shown 1:1 in its 640x480 window (and full screen letterboxes that) and
// pointer positions need no mapping. Only the scaled mode is larger.
void FillPresentParams(int width, int height, bool windowed) {
  if (width == kTextureWidth && height == kTextureHeight && PictureFitsTexture()) {
    width = ScreenWidth;
    height = ScreenHeight;
  }
  presentParams.backBufferWidth = width;
  presentParams.backBufferHeight = height;
  presentParams.windowed = windowed;
  presentParams.refreshRate = windowed ? 0 : kFullScreenRefreshRate;
}

// The backend picks an accelerated renderer and falls back to a software one
// by itself, so the device types tried in turn are this one call.
bool CreateDevice() { return Os().CreateDevice(presentParams); }

// The picture itself travels in the StagingBuffer, so the texture keeps its
// size only.
bool CreateFrameTexture(int width, int height) {
  return FrameTexture.Create(width, height, false);
}

bool CreateFrameTexture() {
  return CreateFrameTexture(kTextureWidth, kTextureHeight) ||
         CreateFrameTexture(kFallbackTextureSide, kFallbackTextureSide);
}

// A new windowed device after the old one is gone for good.
bool MakeNewDevice() {
  // The window belongs to the main thread; from the render thread it is left
  // alone (start-up and activation show it).
  if (!OnRenderThread()) Os().ShowMainWindow(ShowCommand::Show);
  ForgetShownFrame();
  FrameTexture.Release();
  MovieTexture.Release();
  haveSprite = false;
  Os().ReleaseDevice();
  FillPresentParams(kTextureWidth, kTextureHeight, true);
  return CreateDevice();
}

// Sprite and textures again on a reset or new device; back to full screen
// when the settings say so.
bool RebuildDeviceObjects() {
  ForgetShownFrame();
  haveSprite = true;
  if (!CreateFrameTexture()) return true;
  CreateMovieTexture(kMovieTextureWidth, kMovieTextureHeight);
  if (!FullScreenSetting()) return true;
  if (UserSettings.WideFullScreen != 0 && !IsWideModeBlocked()) {
    PresenterState = kUnscaledPresenterState;
    SetPresenterMode(false, true, kScaledWidth, kScaledHeight);
  } else {
    SetPresenterMode(false, false, kTextureWidth, kTextureHeight);
  }
  return true;
}

bool ResetWithRetry() {
  if (Os().ResetDevice(presentParams) == DeviceStatus::Ok) return true;
  return Os().TestCooperativeLevel() == DeviceStatus::DeviceNotReset &&
         Os().ResetDevice(presentParams) == DeviceStatus::Ok;
}

// One sprite of the request; the source rectangle never reaches past the
// texture.
void AddSprite(PresentRequest& request, const uint32_t* pixels, int pitchPixels,
               int textureWidth, int textureHeight, int srcWidth, int srcHeight, float x,
               float y) {
  PresentSprite& sprite = request.sprites[request.spriteCount++];
  sprite.pixels = pixels;
  sprite.pitchPixels = pitchPixels;
  sprite.srcWidth = srcWidth < textureWidth ? srcWidth : textureWidth;
  sprite.srcHeight = srcHeight < textureHeight ? srcHeight : textureHeight;
  sprite.scale = PresenterState.scale;
  sprite.x = x;
  sprite.y = y;
  sprite.smooth = PresenterState.scaled != 0;
}

void AddTextureSprite(PresentRequest& request, TextureLock& texture, int srcWidth, int srcHeight,
                      float x, float y) {
  AddSprite(request, texture.Pixels(), texture.PitchPixels(), texture.Width(), texture.Height(),
            srcWidth, srcHeight, x, y);
}

bool SameSprite(const PresentSprite& a, const PresentSprite& b) {
  return a.srcWidth == b.srcWidth && a.srcHeight == b.srcHeight && a.scale == b.scale &&
         a.x == b.x && a.y == b.y && a.smooth == b.smooth;
}

bool SameSpritesAsShown(const PresentRequest& request) {
  if (request.spriteCount != shownSpriteCount) return false;
  for (int i = 0; i < request.spriteCount; ++i)
    if (!SameSprite(request.sprites[i], shownSprites[i])) return false;
  return true;
}

// Adds the movie of LayerMovie, if one plays, with its texture held locked.
void AddMovieSprite() {
  const PresenterStateRecord& state = PresenterState;
  const LayerRecord& movie = LayerTable[LayerMovie];
  if (movie.state & MovieStatePreview) {
    pending.movie.emplace(MovieTexture);
    if (*pending.movie)
      AddTextureSprite(pending.request, *pending.movie, kPreviewMovieWidth, kPreviewMovieHeight,
                       static_cast<float>(movie.x) * state.scale + state.xOffset,
                       static_cast<float>(movie.y) * state.scale + state.yOffset);
  } else if (movie.state & MovieStateFullScreen) {
    pending.movie.emplace(LargeMovieTexture);
    if (*pending.movie)
      AddTextureSprite(pending.request, *pending.movie, kLargeMovieWidth, kLargeMovieHeight,
                       state.xOffset, state.yOffset);
  }
}

enum class HandOff { Nothing, Unchanged, Shown, Lost };

HandOff FinishPendingFrame() {
  const PendingFrame::State state = pending.state;
  pending.state = PendingFrame::State::None;
  if (state != PendingFrame::State::Ready) {
    pending.movie.reset();
    return state == PendingFrame::State::Unchanged ? HandOff::Unchanged : HandOff::Nothing;
  }
  DeviceStatus status = DeviceStatus::NoDevice;
  {
    std::lock_guard<std::mutex> guard(handOffMutex);
    // The device changed since the frame was prepared: the next frame, made
    // for the new one, is shown instead.
    if (pending.generation == presentationGeneration) {
      const size_t pixels =
          static_cast<size_t>(pending.width) * static_cast<size_t>(pending.height);
      if (StagingBuffer.size() < pixels) StagingBuffer.resize(pixels);
      ConvertFrameToXrgb(shownPicture, std::span(StagingBuffer).first(pixels), pending.width,
                         pending.height);
      // The backend answers only "in the blank" or "cannot tell" (its
      // renderer keeps to the display by itself), and "cannot tell" ends the
      // wait for the vertical blank at once: there is nothing to wait for.
      status = Os().PresentOwnedFrame(pending.request, StagingBuffer);
      shownValid = status == DeviceStatus::Ok;
    }
  }
  pending.movie.reset();
  if (status != DeviceStatus::Ok)
    return status == DeviceStatus::DeviceLost ? HandOff::Lost : HandOff::Nothing;
  shownSpriteCount = pending.request.spriteCount;
  for (int i = 0; i < shownSpriteCount; ++i) shownSprites[i] = pending.request.sprites[i];
  return HandOff::Shown;
}

}  // namespace

int CreateDirect3DDevice(int width, int height, bool windowed) {
  ReleaseDirect3D();
  // The scaled full screen enlarges the 800x600 picture; a 640x480 game is
  // always shown unscaled.
  if (ScreenWidth != kTextureWidth || ScreenHeight != kTextureHeight) BlockWideMode();
  // Neither the Direct3D object nor the sprite can fail to exist here, so
  // results 1 and 3 do not occur.
  FillPresentParams(width, height, windowed);
  if (!CreateDevice()) return 2;
  haveSprite = true;
  if (!CreateFrameTexture(kTextureWidth, kTextureHeight)) {
    BlockWideMode();
    if (!CreateFrameTexture(kFallbackTextureSide, kFallbackTextureSide)) return 4;
  }
  CreateMovieTexture(kMovieTextureWidth, kMovieTextureHeight);
  PresenterState = kUnscaledPresenterState;
  ForgetShownFrame();
  return 0;
}

void ReleaseDirect3D() {
  // A movie still running when this is reached finds its texture gone through
  // its TextureLock and writes nothing; the movie player stops and releases
  // its own objects.
  {
    std::lock_guard<std::mutex> guard(handOffMutex);
    ++presentationGeneration;
    shownValid = false;
    std::vector<uint32_t>().swap(StagingBuffer);
    std::vector<uint8_t>().swap(shownPicture);
  }
  FrameTexture.Release();
  MovieTexture.Release();
  LargeMovieTexture.Release();
  haveSprite = false;
  Os().ReleaseDevice();
}

bool PresentFrame(const std::vector<uint8_t>& frame) {
  BeginPresentFrame(frame);
  const HandOff result = FinishPendingFrame();
  // The texture locks are released by now: recovery remakes the textures.
  if (result == HandOff::Lost) RecoverDirect3DDevice();
  return result == HandOff::Shown || result == HandOff::Unchanged;
}

void BeginPresentFrame(const std::vector<uint8_t>& frame) {
  pending.state = PendingFrame::State::None;
  pending.movie.reset();
  if (lostAtHandOff.exchange(false)) RecoverDirect3DDevice();
  if (!Os().HasDevice()) {
    RecoverDirect3DDevice();
    return;
  }
  if (!PictureFitsTexture()) return;
  const int w = ScreenWidth;
  const int h = ScreenHeight;
  // Read only what the frame holds: a frame shorter than the screen size is
  // not shown.
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  if (frame.size() < bytes) return;
  // Clearing to black and the render states are the backend's part of the
  // request: it starts every frame from opaque black and filters while scaled.
  int textureWidth = 0;
  int textureHeight = 0;
  {
    TextureLock texture(FrameTexture);
    if (!texture) return;
    textureWidth = texture.Width();
    textureHeight = texture.Height();
  }
  if (!haveSprite) return;

  pending.request = PresentRequest{};
  pending.width = w;
  pending.height = h;
  const PresenterStateRecord& state = PresenterState;
  // Sprite 0's pixels are the StagingBuffer, filled by the hand-off.
  AddSprite(pending.request, nullptr, w, textureWidth, textureHeight, w, h, state.xOffset,
            state.yOffset);
  AddMovieSprite();

  // Kept whether or not it is shown now: it is what the next frame is held
  // against. A playing movie changes behind the frame's back.
  const bool changed = KeepFrameCopy(std::span(frame).first(bytes), shownPicture);
  bool stillShown;
  {
    std::lock_guard<std::mutex> guard(handOffMutex);
    stillShown = shownValid;
    pending.generation = presentationGeneration;
  }
  const bool movieShown = pending.request.spriteCount > 1;
  if (!movieShown) pending.movie.reset();
  if (!changed && stillShown && !movieShown && SameSpritesAsShown(pending.request)) {
    pending.state = PendingFrame::State::Unchanged;
    // Nothing is handed over, so a device lost meanwhile is asked for here.
    if (IsLost(Os().TestCooperativeLevel())) {
      pending.state = PendingFrame::State::None;
      RecoverDirect3DDevice();
    }
    return;
  }
  pending.state = PendingFrame::State::Ready;
}

bool EndPresentFrame() {
  const HandOff result = FinishPendingFrame();
  // Recovery changes the presenter's objects: it waits for RenderLock, which
  // the next frame holds.
  if (result == HandOff::Lost) lostAtHandOff = true;
  return result == HandOff::Shown;
}

bool RecoverDirect3DDevice() {
  RecoveryScope scope;
  if (Os().HasDevice()) {
    // The platform's probe for a lost device stands for a present without
    // rectangles.
    const DeviceStatus probe = Os().TestCooperativeLevel();
    if (IsLost(probe)) {
      // A failed reset leaves the device unusable: make a new one instead of
      // rebuilding on it.
      if (Os().TestCooperativeLevel() == DeviceStatus::DeviceNotReset &&
          Os().ResetDevice(presentParams) == DeviceStatus::Ok)
        return RebuildDeviceObjects();
    } else if (probe == DeviceStatus::Ok) {
      if (!FullScreenSetting()) return true;
      return RebuildDeviceObjects();
    }
  }
  if (!MakeNewDevice()) return false;
  return RebuildDeviceObjects();
}

bool RecreateDirect3DDevice() {
  RecoveryScope scope;
  if (!MakeNewDevice()) return false;
  return RebuildDeviceObjects();
}

bool SetPresenterMode(bool windowed, bool scaled, float width, float height) {
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  if (windowed) {
    ApplyPresentParameters(w, h, true);
    // The outer size only; the callers put the window back at its place.
    WindowPlacement placement = Os().GetWindowPlacement();
    placement.outerWidth = w;
    placement.outerHeight = h;
    Os().SetWindowPlacement(placement);
    return true;
  }
  // Each mode has its own fixed state (scaled is entered from unscaled only).
  PresenterState = scaled ? kScaledPresenterState : kUnscaledPresenterState;
  ApplyPresentParameters(w, h, false);
  return true;
}

bool ApplyPresentParameters(int width, int height, bool windowed) {
  FillPresentParams(width, height, windowed);
  if (windowed) {
    Os().SetFullScreen(false);
    Os().SetWindowCaption(true);
    PresenterState = kUnscaledPresenterState;
  } else {
    Os().SetWindowCaption(false);
    Os().SetFullScreen(true);
  }
  haveSprite = false;
  ForgetShownFrame();
  if (Os().HasDevice()) {
    const DeviceStatus probe = Os().TestCooperativeLevel();
    if (IsLost(probe)) {
      if (recoveryDepth == 0) RecoverDirect3DDevice();
    } else if (!ResetWithRetry()) {
      if (recoveryDepth == 0) RecreateDirect3DDevice();
    }
  }
  haveSprite = Os().HasDevice();
  return true;
}

bool CreateMovieTexture(int width, int height) {
  MovieTexture.Release();
  return MovieTexture.Create(width, height);
}

bool CreateLargeMovieTexture(int width, int height) {
  MovieTexture.Release();
  return LargeMovieTexture.Create(width, height);
}

bool IsOutsideVerticalBlank() { return !Os().InVerticalBlank(); }

const PresentParams& CurrentPresentParams() { return presentParams; }

}  // namespace tsumugi
