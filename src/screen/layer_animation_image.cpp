// The pictures of the layer animations. A frame's picture is decoded once
// into a small set kept by picture number and copied from there into the
// layer's buffers every composed frame: a decode per layer per frame costs
// more than the frame period allows for two animated layers. The
// compositor copies only the cut its layer draws: two whole screens per
// layer and frame are more memory traffic than the rest of the frame.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/render_lock.h"
#include "screen/layer_animation.h"
#include "screen/picture_archives.h"
#include "state/pictures.h"
#include "state/screen_layout.h"

namespace tsumugi {
namespace {

struct KeptPicture {
  bool used = false;
  int32_t picture = 0;
  bool readable = false;
  uint64_t lastUse = 0;
  std::vector<uint8_t> colour;
  std::vector<uint8_t> mask;
};

// Two layers cycling through a few frames each fit; a longer cycle falls
// back to one decode per frame for the pictures it pushes out.
constexpr size_t kKeptPictures = 12;
std::array<KeptPicture, kKeptPictures> kept;
uint64_t useClock = 0;

KeptPicture& Find(int32_t picture) {
  KeptPicture* oldest = &kept[0];
  for (KeptPicture& entry : kept) {
    if (entry.used && entry.picture == picture) return entry;
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  KeptPicture& entry = *oldest;
  const size_t bytes = ScreenPictureBytes();
  entry.colour.assign(bytes, 0);
  entry.mask.assign(bytes, 0);
  entry.used = true;
  entry.picture = picture;
  entry.readable = LoadSpritePicture(picture, entry.colour, entry.mask, ScreenWidth, ScreenHeight);
  return entry;
}

void CopyInto(PictureBuffer* to, const std::vector<uint8_t>& from) {
  if (to == nullptr) return;
  const size_t bytes = std::min(to->size(), from.size());
  if (bytes > 0) std::memcpy(to->data(), from.data(), bytes);
}

// Rows top .. top + h - 1 (counted from the top) and columns left ..
// left + w - 1 of a screen-sized picture, clipped to the screen.
void CopyRectInto(PictureBuffer* to, const std::vector<uint8_t>& from, int32_t left, int32_t top,
                  int32_t w, int32_t h) {
  if (to == nullptr) return;
  const int64_t width = ScreenWidth, height = ScreenHeight;
  const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(int64_t{left} + w, width);
  const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(int64_t{top} + h, height);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t need = static_cast<size_t>(width * height * 3);
  if (to->size() < need || from.size() < need) return;
  const size_t bytes = static_cast<size_t>((x1 - x0) * 3);
  for (int64_t row = y0; row < y1; ++row) {
    // Stored rows run from the bottom up.
    const size_t at = static_cast<size_t>(((height - 1 - row) * width + x0) * 3);
    std::memcpy(to->data() + at, from.data() + at, bytes);
  }
}

}  // namespace

void LoadLayerAnimationRect(const LayerAnimationObject& object, const LayerRecord& layer) {
  RenderLockGuard lock(RenderLock);
  KeptPicture& entry = Find(object.picture);
  entry.lastUse = ++useClock;
  if (!entry.readable) return;
  CopyRectInto(object.colour, entry.colour, layer.srcX, layer.srcY, layer.width, layer.height);
  CopyRectInto(object.mask, entry.mask, layer.srcX, layer.srcY, layer.width, layer.height);
}

void LoadLayerAnimationImage(const LayerAnimationObject& object) {
  RenderLockGuard lock(RenderLock);
  KeptPicture& entry = Find(object.picture);
  entry.lastUse = ++useClock;
  if (!entry.readable) return;
  CopyInto(object.colour, entry.colour);
  CopyInto(object.mask, entry.mask);
}

void FreeLayerAnimationCache() {
  RenderLockGuard lock(RenderLock);
  for (KeptPicture& entry : kept) entry = KeptPicture{};
  useClock = 0;
}

}  // namespace tsumugi
