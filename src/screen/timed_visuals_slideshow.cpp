// The picture slide show of LayerOverlay: cross-fades and rule wipes from
// one picture of the background archive to the next, in order, at random,
// or among the pictures the extras table has unlocked.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "common/random.h"
#include "common/render_lock.h"
#include "platform/platform.h"
#include "screen/layer_table.h"
#include "screen/picture_archives.h"
#include "screen/timed_visuals.h"
#include "state/layers.h"
#include "state/pictures.h"
#include "state/screen_layout.h"
#include "state/variables.h"

namespace tsumugi {
namespace {

constexpr int32_t kSlideShowStates =
    SlideShowCrossFade | SlideShowWipe | SlideShowRandom | SlideShowGated | SlideShowGatedRandom;

size_t ScreenPixelsFor(const PictureBuffer& a, const PictureBuffer& b) {
  const size_t pixels = static_cast<size_t>(std::max(ScreenWidth, 0)) *
                        static_cast<size_t>(std::max(ScreenHeight, 0));
  return std::min({pixels, a.size() / 3, b.size() / 3});
}

// The next change is due once the interval has passed since the last one.
bool CycleDue(const LayerRecord& show) {
  const uint32_t elapsed = Os().NowMs() - static_cast<uint32_t>(show.height);
  return elapsed > static_cast<uint32_t>(std::max(show.width, 0));
}

// The picture shown so far becomes the background and the decoder starts
// on picture imageId + index for LayerPictureA. The previous decode is
// finished first, so that the copy takes a whole picture.
void ShowNextPicture(LayerRecord& show, int32_t index, int32_t storedIndex, int32_t alpha) {
  RenderLockGuard lock(RenderLock);
  JoinSlideShowDecoder();
  const size_t bytes = ScreenPixelsFor(BackgroundPicture, LayerPictureA) * 3;
  if (bytes > 0) std::memcpy(BackgroundPicture.data(), LayerPictureA.data(), bytes);
  StartSlideShowDecode(show.imageId + index);
  show.srcX = storedIndex;
  show.height = static_cast<int32_t>(Os().NowMs());
  show.alpha = alpha;
}

// The gated shows found no unlocked picture: the shown one stays, without
// a decode, and the wait starts again.
void KeepPicture(LayerRecord& show) {
  RenderLockGuard lock(RenderLock);
  JoinSlideShowDecoder();
  const size_t bytes = ScreenPixelsFor(BackgroundPicture, LayerPictureA) * 3;
  if (bytes > 0) std::memcpy(BackgroundPicture.data(), LayerPictureA.data(), bytes);
  show.height = static_cast<int32_t>(Os().NowMs());
  show.alpha = 255;
}

// trunc(single(rand * count / 32767)), kept below count.
int32_t RandomIndex(int32_t count) {
  const float scaled = static_cast<float>(static_cast<double>(Random15()) * count / 32767.0);
  return std::min(static_cast<int32_t>(scaled), count - 1);
}

// Cross-fade alpha since the last change; a negative speed is a hard cut.
int32_t CrossFadeAlpha(const LayerRecord& show) {
  if (show.speed < 0) return 255;
  const uint32_t elapsed = Os().NowMs() - static_cast<uint32_t>(show.height);
  const float level = static_cast<float>(static_cast<double>(show.speed) / 10000.0) *
                      static_cast<float>(elapsed);
  return level >= 255.0f ? 255 : static_cast<int32_t>(level);
}

bool Unlocked(const LayerRecord& show, int32_t index) {
  return OmakeAt(show.y, show.srcY + index) != 0;
}

// The first unlocked index from `from` on, wrapping, each visited once,
// skipping `exclude`.
std::optional<int32_t> FirstUnlocked(const LayerRecord& show, int32_t from, int32_t exclude) {
  for (int32_t step = 0; step < show.x; ++step) {
    const int32_t index = (from + step) % show.x;
    if (index != exclude && Unlocked(show, index)) return index;
  }
  return std::nullopt;
}

void StepCrossFade(LayerRecord& show, bool random) {
  if (!CycleDue(show)) {
    RenderLockGuard lock(RenderLock);
    show.alpha = CrossFadeAlpha(show);
    return;
  }
  int32_t next = 0;
  if (random) {
    const int32_t r = RandomIndex(show.x);
    next = r + show.srcY == show.srcX ? (r + 1) % show.x : r;
  } else {
    next = (show.srcX + 1) % show.x;
  }
  ShowNextPicture(show, next, next, 0);
}

// The change at the end of a wipe, by the show's order.
void NextAfterWipe(LayerRecord& show) {
  if (show.state & SlideShowGated) {
    const auto index = FirstUnlocked(show, ((show.srcX % show.x) + show.x) % show.x, -1);
    if (!index) return KeepPicture(show);
    ShowNextPicture(show, *index, (*index + 1) % show.x, 255);
  } else if (show.state & SlideShowGatedRandom) {
    const auto index = FirstUnlocked(show, RandomIndex(show.x), show.srcX);
    if (!index) return KeepPicture(show);
    ShowNextPicture(show, *index, *index, 255);
  } else {
    const int32_t next = (show.srcX + 1) % show.x;
    ShowNextPicture(show, next, next, 255);
  }
}

// Every mask byte whose rule byte has reached the threshold rises by the
// step; once the threshold is far enough below 0 every byte is full.
void StepMaskedWipe(LayerRecord& show) {
  if (show.speed == 0) {
    std::fill(LayerPictureAMask.begin(), LayerPictureAMask.end(), 0);
    return NextAfterWipe(show);
  }
  show.alpha = SaturatedField(static_cast<int64_t>(show.alpha) - show.speed);
  if (show.alpha <= (-255 / show.speed) * show.speed) {
    {
      RenderLockGuard lock(RenderLock);
      std::fill(LayerPictureAMask.begin(), LayerPictureAMask.end(), 0);
    }
    return NextAfterWipe(show);
  }
  const size_t pixels = std::min(ScreenPixelsFor(RulePicture, LayerPictureAMask),
                                 ScreenPixelsFor(LayerPictureA, BackgroundPicture));
  for (size_t p = 0; p < pixels; ++p) {
    if (RulePicture[p * 3] < show.alpha) continue;
    uint8_t* mask = &LayerPictureAMask[p * 3];
    const int value = std::clamp(mask[0] + show.speed, 0, 255);
    mask[0] = mask[1] = mask[2] = static_cast<uint8_t>(value);
  }
}

// Every pixel whose rule byte has reached the threshold is copied across.
void StepHardWipe(LayerRecord& show) {
  show.alpha = SaturatedField(static_cast<int64_t>(show.alpha) - show.speed);
  if (show.alpha < 0) return NextAfterWipe(show);
  const size_t pixels = std::min(ScreenPixelsFor(RulePicture, LayerPictureA),
                                 ScreenPixelsFor(LayerPictureA, BackgroundPicture));
  for (size_t p = 0; p < pixels; ++p) {
    if (RulePicture[p * 3] < show.alpha) continue;
    std::memcpy(&BackgroundPicture[p * 3], &LayerPictureA[p * 3], 3);
  }
}

}  // namespace

bool StepSlideShow() {
  LayerRecord& show = LayerTable[LayerOverlay];
  if ((show.state & kSlideShowStates) == 0) return true;
  if (!SlideShowRunning) return false;
  // The wipes write the background and the overlay's mask pixel by pixel.
  RenderLockGuard lock(RenderLock);
  // A show without pictures has nothing to change to.
  if (show.x <= 0) {
    SlideShowRunning = 0;
    return true;
  }
  if (show.state & SlideShowCrossFade) {
    StepCrossFade(show, false);
  } else if (show.state & SlideShowRandom) {
    StepCrossFade(show, true);
  } else if (CycleDue(show)) {
    if (show.state & SlideShowMasked) {
      StepMaskedWipe(show);
    } else {
      StepHardWipe(show);
    }
  }
  return true;
}

}  // namespace tsumugi
