// The presenter's surfaces: the frame texture, the two movie textures the
// movie renderer writes, and the staging buffer that carries the composed
// picture to the device. All hold top-down XRGB8888 pixels (bytes B, G, R,
// 255).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tsumugi {

// A texture of one level. Rows are padded to a 256-byte pitch as a display
// driver would, so nothing may assume pitch = width.
class TextureSurface {
 public:
  // False (and no texture) when the size is not one the device can make. A
  // texture without pixels has its size only: the frame texture, whose
  // picture reaches the device in the staging buffer.
  bool Create(int width, int height, bool withPixels = true);
  void Release();
  bool Exists() const;

 private:
  friend class TextureLock;
  mutable std::mutex mutex_;
  int width_ = 0;
  int height_ = 0;
  int pitchPixels_ = 0;
  std::vector<uint32_t> pixels_;
};

// Holds a texture for reading or writing. The movie renderer writes the movie
// textures from its own thread under this lock, not under RenderLock.
class TextureLock {
 public:
  explicit TextureLock(TextureSurface& surface);
  TextureLock(const TextureLock&) = delete;
  TextureLock& operator=(const TextureLock&) = delete;
  // False when the texture does not exist (the lock failed).
  explicit operator bool() const { return surface_.width_ > 0; }
  // nullptr for a texture without pixels.
  uint32_t* Pixels() { return surface_.pixels_.empty() ? nullptr : surface_.pixels_.data(); }
  int Width() const { return surface_.width_; }
  int Height() const { return surface_.height_; }
  int PitchPixels() const { return surface_.pitchPixels_; }

 private:
  TextureSurface& surface_;
  std::lock_guard<std::mutex> guard_;
};

extern TextureSurface FrameTexture;       // 800x600, or 1024x1024; no pixels
extern TextureSurface MovieTexture;       // 512x256, preview movies
extern TextureSurface LargeMovieTexture;  // full-screen movies, LoadMovieEx's size
// The converted frame, W x H pixels top row first. It is handed to the device
// whole (a backend that keeps frames takes it over and gives another buffer
// back), so it is sized by each conversion, not at device creation.
extern std::vector<uint32_t> StagingBuffer;

// Largest side of any texture.
inline constexpr int kMaxTextureSide = 4096;
// A device that makes only power-of-two textures (old hardware): the frame
// texture then falls back to 1024x1024. Tests set it to reach that path.
extern bool TexturesPowerOfTwoOnly;

}  // namespace tsumugi
