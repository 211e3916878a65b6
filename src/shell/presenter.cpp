#include "shell/presenter.h"

#include <bit>
#include <cstring>
#include <optional>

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

bool CreateFrameTexture() {
  return FrameTexture.Create(kTextureWidth, kTextureHeight) ||
         FrameTexture.Create(kFallbackTextureSide, kFallbackTextureSide);
}

void AllocateStagingBuffer() {
  if (StagingBuffer.size() != kStagingBufferBytes) StagingBuffer.assign(kStagingBufferBytes, 0);
}

// A new windowed device after the old one is gone for good.
bool MakeNewDevice() {
  // The window belongs to the main thread; from the render thread it is left
  // alone (start-up and activation show it).
  if (!OnRenderThread()) Os().ShowMainWindow(ShowCommand::Show);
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
  haveSprite = true;
  if (!CreateFrameTexture()) return true;
  CreateMovieTexture(kMovieTextureWidth, kMovieTextureHeight);
  // A device first made here (none at start-up) has no staging buffer yet.
  AllocateStagingBuffer();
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

void ConvertFrameToStaging(const std::vector<uint8_t>& frame, int w, int h) {
  const size_t rowPixels = static_cast<size_t>(w);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = frame.data() + static_cast<size_t>(h - 1 - y) * rowPixels * 3;
    uint8_t* dst = StagingBuffer.data() + static_cast<size_t>(y) * rowPixels * 4;
    size_t x = 0;
    // Two pixels per 8-byte load and store (one word access a pixel instead
    // of seven byte accesses, which instrumented builds pay dearly for). The
    // load reaches two bytes into the next pixel, so the row's last pixels go
    // byte by byte.
    if constexpr (std::endian::native == std::endian::little) {
      for (; x + 2 < rowPixels; x += 2) {
        uint64_t in;
        std::memcpy(&in, src, sizeof in);
        const uint64_t first = (in & 0xffffffu) | 0xff000000u;
        const uint64_t second = ((in >> 24) & 0xffffffu) | 0xff000000u;
        const uint64_t out = first | (second << 32);
        std::memcpy(dst, &out, sizeof out);
        src += 6;
        dst += 8;
      }
    }
    for (; x < rowPixels; ++x) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
      dst[3] = 255;
      src += 3;
      dst += 4;
    }
  }
}

void UploadStaging(TextureLock& texture, int w, int h) {
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::memcpy(texture.Pixels() + static_cast<size_t>(y) * texture.PitchPixels(),
                StagingBuffer.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
  }
}

// One sprite of the request; the source rectangle never reaches past the
// texture.
void AddSprite(PresentRequest& request, TextureLock& texture, int srcWidth, int srcHeight,
               float x, float y) {
  PresentSprite& sprite = request.sprites[request.spriteCount++];
  sprite.pixels = texture.Pixels();
  sprite.pitchPixels = texture.PitchPixels();
  sprite.srcWidth = srcWidth < texture.Width() ? srcWidth : texture.Width();
  sprite.srcHeight = srcHeight < texture.Height() ? srcHeight : texture.Height();
  sprite.scale = PresenterState.scale;
  sprite.x = x;
  sprite.y = y;
  sprite.smooth = PresenterState.scaled != 0;
}

// Steps 2-9 of a frame: false when nothing was handed to the device, else the
// device's answer.
std::optional<DeviceStatus> UploadAndPresent(const std::vector<uint8_t>& frame) {
  if (!PictureFitsTexture()) return std::nullopt;
  const int w = ScreenWidth;
  const int h = ScreenHeight;
  // Read only what the frame holds: a frame shorter than the screen size is
  // not shown.
  if (frame.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 3) return std::nullopt;
  if (StagingBuffer.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
    return std::nullopt;
  // Clearing to black and the render states are the backend's part of the
  // request: it starts every frame from opaque black and filters while scaled.
  ConvertFrameToStaging(frame, w, h);
  TextureLock frameTexture(FrameTexture);
  if (!frameTexture) return std::nullopt;
  UploadStaging(frameTexture, w, h);
  if (!haveSprite) return std::nullopt;

  PresentRequest request;
  const PresenterStateRecord& state = PresenterState;
  AddSprite(request, frameTexture, w, h, state.xOffset, state.yOffset);

  // The movie textures stay locked until Present has copied their pixels.
  const LayerRecord& movie = LayerTable[LayerMovie];
  std::optional<TextureLock> movieTexture;
  if (movie.state & MovieStatePreview) {
    movieTexture.emplace(MovieTexture);
    if (*movieTexture)
      AddSprite(request, *movieTexture, kPreviewMovieWidth, kPreviewMovieHeight,
                static_cast<float>(movie.x) * state.scale + state.xOffset,
                static_cast<float>(movie.y) * state.scale + state.yOffset);
  } else if (movie.state & MovieStateFullScreen) {
    movieTexture.emplace(LargeMovieTexture);
    if (*movieTexture)
      AddSprite(request, *movieTexture, kLargeMovieWidth, kLargeMovieHeight, state.xOffset,
                state.yOffset);
  }

  // The backend answers only "in the blank" or "cannot tell" (its renderer
  // keeps to the display by itself), and "cannot tell" ends the wait for the
  // vertical blank at once: there is nothing to wait for here.
  return Os().Present(request);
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
  if (!FrameTexture.Create(kTextureWidth, kTextureHeight)) {
    BlockWideMode();
    if (!FrameTexture.Create(kFallbackTextureSide, kFallbackTextureSide)) return 4;
  }
  CreateMovieTexture(kMovieTextureWidth, kMovieTextureHeight);
  AllocateStagingBuffer();
  PresenterState = kUnscaledPresenterState;
  return 0;
}

void ReleaseDirect3D() {
  // A movie still running when this is reached finds its texture gone through
  // its TextureLock and writes nothing; the movie player stops and releases
  // its own objects.
  std::vector<uint8_t>().swap(StagingBuffer);
  FrameTexture.Release();
  MovieTexture.Release();
  LargeMovieTexture.Release();
  haveSprite = false;
  Os().ReleaseDevice();
}

bool PresentFrame(const std::vector<uint8_t>& frame) {
  if (!Os().HasDevice()) {
    RecoverDirect3DDevice();
    return false;
  }
  const std::optional<DeviceStatus> status = UploadAndPresent(frame);
  if (!status) return false;
  // The texture locks are released by now: recovery remakes the textures.
  if (*status == DeviceStatus::DeviceLost) RecoverDirect3DDevice();
  return *status == DeviceStatus::Ok;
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
