/*
 * Makes and frees the surfaces, each guarded by its own mutex. A width of zero means no texture,
 * which both Exists and TextureLock test.
 */
#include "shell/presenter_textures.h"

namespace tsumugi {

TextureSurface FrameTexture;
TextureSurface MovieTexture;
TextureSurface LargeMovieTexture;
std::vector<uint32_t> StagingBuffer;
bool TexturesPowerOfTwoOnly = false;

namespace {

constexpr int kPitchAlignPixels = 64;  // 256 bytes

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

bool TextureSurface::Create(int width, int height, bool withPixels) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Cleared before the checks, so a refused size leaves no texture; the swap also gives the old
  // memory back.
  width_ = height_ = pitchPixels_ = 0;
  std::vector<uint32_t>().swap(pixels_);
  if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide)
    return false;
  if (TexturesPowerOfTwoOnly && (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))) return false;
  width_ = width;
  height_ = height;
  // Rounds up to whole blocks of 64 pixels: 800 becomes 832, 512 stays 512.
  pitchPixels_ = (width + kPitchAlignPixels - 1) / kPitchAlignPixels * kPitchAlignPixels;
  // A new texture holds black until something is written into it.
  if (withPixels)
    pixels_.assign(static_cast<size_t>(pitchPixels_) * static_cast<size_t>(height_), 0xff000000u);
  return true;
}

void TextureSurface::Release() {
  std::lock_guard<std::mutex> guard(mutex_);
  width_ = height_ = pitchPixels_ = 0;
  std::vector<uint32_t>().swap(pixels_);
}

bool TextureSurface::Exists() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return width_ > 0;
}

// The mutex is held for this object's lifetime, so the same thread must not call the surface's own
// methods meanwhile.
TextureLock::TextureLock(TextureSurface& surface) : surface_(surface), guard_(surface.mutex_) {}

}  // namespace tsumugi
