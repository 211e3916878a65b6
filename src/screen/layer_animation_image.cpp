// The pictures of the layer animations. A frame's picture is decoded once
// into a small set kept by picture number and copied from there into the
// layer's buffers every composed frame: a decode per layer per frame costs
// more than the frame period allows for two animated layers.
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

}  // namespace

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
